#pragma once
// The boot object's behaviour. Its object, "Bootrap", survives every scene load and
// carries the singletons made on demand (panel manager, bridge, ad facade).
//
//   created        the object is marked to survive scene loads
//   first frame    target frame rate 60; the analytics package; the reward service
//                  bridge; the player data store (it reads the balance from the bridge,
//                  so after it); the panels "HintUI" and "RedpacketMainUI"; then the
//                  asynchronous load of the play scene (scene 1)
//   every frame    one Scheduler step (nothing else drives it); the preferences store
//                  is saved when the back key went down
//   quit           the preferences store is saved
#include "platform/core/Behaviour.h"

class Bootrap : public platform::BehaviourOf<Bootrap> {
public:
    static constexpr const char* kObjectName = "Bootrap";
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kPlayScene = 1;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;
};
