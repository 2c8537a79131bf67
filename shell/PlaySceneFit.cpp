#include "shell/PlaySceneFit.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "shell/AutoResize.h"
#include "shell/FixedHighScreen.h"

using platform::GameObject;

namespace PlaySceneFit {
namespace {

// The HUD's top band: what stands under the top edge of the screen.
const char* const kTopBand[] = {"ButtonPause", "Stage", "TxtScore", "StarBar"};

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
