#include "shell/services/PlaySceneFit.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "shell/services/AutoResize.h"
#include "shell/services/FixedHighScreen.h"

using platform::GameObject;

namespace PlaySceneFit {
namespace {

// The top band: what stands under the top edge of the screen, the play screen's own and
// the reward HUD's (which lives with the boot object, so it is stepped down only once).
const char* const kTopBand[] = {"ButtonPause",
                                "Stage",
                                "TxtScore",
                                "StarBar",
                                "x2",
                                "Bootrap/RewardHudCanvas/RedpacketMainUI/Balance",
                                "Bootrap/RewardHudCanvas/RedpacketMainUI/LimitTime",
                                "Bootrap/RewardHudCanvas/RedpacketMainUI/DailyBonus",
                                "Bootrap/RewardHudCanvas/RedpacketMainUI/BubbleThree"};

// Created after the whole scene is built, so the camera and the HUD are there to find.
class Fitter : public platform::BehaviourOf<Fitter> {
public:
    void OnCreate() override {
        if (GameObject* camera = GameObject::Find("Main Camera"))
            if (camera->GetComponent<platform::Camera>() && !camera->GetComponent<AutoResize>())
                camera->AddComponent<AutoResize>()->expectedFieldWidth = kFieldHalfWidth;
        for (const char* name : kTopBand)
            if (GameObject* object = GameObject::Find(name))
                if (!object->GetComponent<FixedHighScreen>()) object->AddComponent<FixedHighScreen>();
    }
};

}  // namespace

void Add() {
    GameObject::Create("PlaySceneFit")->AddComponent<Fitter>();
}

}  // namespace PlaySceneFit
