#pragma once
// An engine with physics, the boot object and a recording reward service, the play
// field's real pools and templates, and a controller that has been created but not
// started: tests call its level, scoring and saving steps directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "playfield/BoardMeasures.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayTemplates.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/reward/RewardTestKit.h"

namespace playfield_test {

class PlayfieldFixture : public reward_test::ServiceFixture {
protected:
    void SetUp() override {
        reward_test::ServiceFixture::SetUp();
        GameControll::levelPlaying = 6;
        // The manager is created once the holder is switched on, after its templates are in,
        // as in a scene built in one go.
        platform::GameObject* holder = platform::GameObject::Create("ObjectPooling");
        holder->SetActive(false);
        platform::GameObject* templates = platform::GameObject::Create("Templates", holder);
        templates->SetActive(false);
        pools = holder->AddComponent<ObjectPoolerManager>();
        PlayTemplates::Build(*pools, *templates, std::make_shared<platform::PhysicsMaterial2D>(1.0f, 0.0f));
        holder->SetActive(true);
        controller = platform::GameObject::Create("GameControll")->AddComponent<GameControll>();
        controller->Xstart = BoardMeasures::kXstart;
        controller->Ystart = BoardMeasures::kYstart;
        controller->Xspace = controller->Yspace = BoardMeasures::kSpace;
    }
    void TearDown() override { reward_test::ServiceFixture::TearDown(); }

    // Parses the two lists as a level text would give them and places the first screen.
    void Load(const std::string& keyList, const std::string& valueList) {
        GameControllProbe(controller).valueData = {keyList, valueList};
        controller->GetDataKeys();
        controller->GetDataValues();
        controller->GetPositionSpawnItem();
        controller->SpawnItemFirst();
    }

    // Every member of a pool that is on the board now.
    static std::vector<platform::GameObject*> Active(ObjectPooler* pool) {
        std::vector<platform::GameObject*> out;
        for (const auto& member : pool->PooledObjects)
            if (member && member->ActiveSelf()) out.push_back(member.Get());
        return out;
    }

    platform::PhysicsWorld physics{engine};
    ObjectPoolerManager* pools = nullptr;
    GameControll* controller = nullptr;
};

}  // namespace playfield_test
