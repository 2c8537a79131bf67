#pragma once
// The loading panel's behaviour: whenever its object is switched on, it loads the play
// scene asynchronously, as boot does. Nothing shows the progress.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

class Loading : public platform::BehaviourOf<Loading> {
public:
    static constexpr int kPlayScene = 1;

    void OnEnable() override;

    // Starts the load of `buildIndex` and waits, a frame at a time, until it is done.
    // Shared with the boot object.
    static platform::Routine LoadSceneAsync(int buildIndex);
};
