#pragma once
// A small play field for the piece and ball tests: an engine with a physics world, a
// silent sound device with the game's sound service on it, the pool manager with the
// effect templates the pieces use (blasts and beams are real triggers on their layers),
// and a controller that is never switched on (so it does not set a level up) but is the
// current `instane`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/BallControll.h"
#include "playfield/BrokenControl.h"
#include "playfield/EffectTouch.h"
#include "playfield/GameControll.h"
#include "playfield/Item.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/OffGameObject.h"
#include "playfield/PlayLayers.h"
#include "playfield/PlayfieldState.h"
#include "shell/services/ControlSound.h"
#include "shell/services/PlayerData.h"

namespace pieces_test {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Notes where its object stands each time it is switched on: the tests see every blast
// and beam fired, even those that have hidden themselves again.
class ShowLog : public platform::BehaviourOf<ShowLog> {
public:
    std::vector<Vec3>* shown = nullptr;
    void OnEnable() override {
        if (shown) shown->push_back(transform().Position());
    }
};

class PiecesTest : public ::testing::Test {
protected:
    static constexpr float kStep = platform::Time::kFixedDeltaTime;
    static constexpr int kBoardSize = 81;

    PiecesTest() {
        platform::Prefs().DeleteAll();
        auto device = std::make_unique<platform::SilentSoundDevice>();
        sound = device.get();
        platform::SetSoundDevice(std::move(device));
        GameObject::Create("ControlSound")->AddComponent<ControlSound>();

        platform::Physics2D::IgnoreLayerCollision(PlayLayers::kBall, PlayLayers::kBall, true);
        platform::ResetGlobalState();
        GameControll::keysDim.assign(kBoardSize, 0);
        GameControll::valuesDim.assign(kBoardSize, 0);

        GameObject* holder = GameObject::Create("Controller");
        holder->SetActive(false);
        controller = holder->AddComponent<GameControll>();
        GameControll::instane = controller;

        BuildPools();
    }

    ~PiecesTest() override {
        platform::SetSoundDevice(nullptr);
        platform::ResetGlobalState();
    }

    // One engine frame of exactly one physics step, n times.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }

    int Plays(platform::ClipId clip) const { return sound->PlayCount(clip); }
    // Every play of the touch sound: the plain one with its rising run, or a fire ball's.
    int TouchPlays(bool fire) const {
        if (fire) return Plays(sound->FindClip("soundTouchFire"));
        int total = Plays(Sounds().soundTouchItem);
        for (int i = 1; i <= ControlSound::kRunSteps; ++i)
            total += Plays(sound->FindClip("soundTouchUp" + std::to_string(i)));
        return total;
    }
    ControlSound& Sounds() const { return *ControlSound::instance; }
    ObjectPoolerManager& Pools() const { return *ObjectPoolerManager::Instance(); }
    static int InUse(const platform::Ref<ObjectPooler>& pool) {
        int n = 0;
        for (const auto& member : pool->PooledObjects) n += member && member->ActiveInHierarchy() ? 1 : 0;
        return n;
    }

    // A static square-sized piece on the board with its entry at stt.
    Item* Square(Vec2 at, int32_t value, int32_t stt, int32_t key = 1) {
        GameObject* o = GameObject::Create("Square");
        o->SetActive(false);
        o->SetLayer(PlayLayers::kPiece);
        o->transform().SetPosition(at);
        o->AddComponent<platform::BoxCollider2D>(Vec2{0.95f, 0.95f});
        auto* item = o->AddComponent<Item>();
        item->sprite = o->AddComponent<platform::SpriteRenderer>();
        item->text = o->AddComponent<platform::TextMesh>();
        item->value = value;
        item->stt = stt;
        GameControll::keysDim[stt] = key;
        GameControll::valuesDim[stt] = value;
        o->SetActive(true);
        return item;
    }

    // A ball of the volley, switched on: it launches along BallControll::direction.
    BallControll* Ball(Vec2 at, float force = 10) {
        GameObject* o = GameObject::Create("Ball");
        o->SetActive(false);
        o->SetLayer(PlayLayers::kBall);
        o->transform().SetPosition(at);
        o->AddComponent<platform::Rigidbody2D>();
        o->AddComponent<platform::CircleCollider2D>(0.1f)->SetMaterial(bouncy);
        auto* ball = o->AddComponent<BallControll>();
        ball->force = force;
        o->SetActive(true);
        return ball;
    }

    static GameObject* Trigger(const std::string& name, Vec2 at, Vec2 size, int layer, bool active = true) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        o->AddComponent<platform::BoxCollider2D>(size)->SetIsTrigger(true);
        o->SetActive(active);
        return o;
    }

    static GameObject* Wall(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<platform::BoxCollider2D>(size);
        return o;
    }

    static Vec2 Velocity(const BallControll* ball) { return ball->rgb->Velocity(); }

    // Every blast and beam shown, where it stood.
    std::vector<Vec3> blastRows, blastColumns, blastAreas, beamRows, beamColumns;

    platform::Engine engine;
    platform::PhysicsWorld physics{engine};
    platform::SilentSoundDevice* sound = nullptr;
    GameControll* controller = nullptr;
    std::shared_ptr<platform::PhysicsMaterial2D> bouncy =
        std::make_shared<platform::PhysicsMaterial2D>(1.0f, 0.0f);

private:
    // A template that is switched off, so its clones start off too.
    static GameObject* Template(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }

    // A blast or beam: a trigger on its layer that stays until the test moves on.
    static GameObject* Reach(const std::string& name, Vec2 size, int layer, std::vector<Vec3>* shown) {
        GameObject* o = Template(name);
        o->SetLayer(layer);
        o->AddComponent<platform::BoxCollider2D>(size)->SetIsTrigger(true);
        o->AddComponent<OffGameObject>()->timeOff = 0.1f;
        o->AddComponent<ShowLog>()->shown = shown;
        return o;
    }

    void BuildPools() {
        GameObject* holder = GameObject::Create("ObjectPooling");
        holder->SetActive(false);
        auto* pools = holder->AddComponent<ObjectPoolerManager>();
        GameObject* touch = Template("effectTouch");
        touch->AddComponent<platform::SpriteRenderer>();
        touch->AddComponent<EffectTouch>();
        pools->effectTouchSquarePrefab = touch;
        pools->effectTouchTgtlPrefab = touch;
        pools->effectTouchTgtrPrefab = touch;
        pools->effectTouchTgblPrefab = touch;
        pools->effectTouchTgbtPrefab = touch;
        GameObject* broken = Template("broken");
        broken->AddComponent<BrokenControl>();
        pools->brokenPrefab = broken;
        pools->effectPlusBallPrefab = Template("plusBallEffect");
        // Blasts and beams span the nine-wide board through a row or a column.
        pools->effectBoomHorizontalPrefab = Reach("boomRow", {9.5f, 0.5f}, PlayLayers::kBlast, &blastRows);
        pools->effectBoomVerticalPrefab = Reach("boomColumn", {0.5f, 12}, PlayLayers::kBlast, &blastColumns);
        pools->effectBoomSquarePrefab = Reach("boomArea", {3, 3}, PlayLayers::kBlast, &blastAreas);
        pools->effectLazerHorizontalPrefab = Reach("beamRow", {9.5f, 0.3f}, PlayLayers::kBeam, &beamRows);
        pools->effectLazerVerticalPrefab = Reach("beamColumn", {0.3f, 12}, PlayLayers::kBeam, &beamColumns);
        holder->SetActive(true);
    }
};

}  // namespace pieces_test
