#pragma once
// A placeholder for an ad shown on a scene object: this build loads none, so it never
// reports one loaded.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class AdManager : public platform::BehaviourOf<AdManager> {
public:
    platform::Ref<platform::GameObject> targetAdObject;
    platform::Ref<platform::GameObject> targetButton;
    bool adLoaded = false;

    void OnStart() override { adLoaded = false; }
    void LoadAd() {}
    bool IsAdLoaded() const { return adLoaded; }

    void DeclareRefs(platform::RefList& refs) override;
};
