#pragma once
// Smooth scrolling on top of a UIDynamic grid (on the same object): brings an index into
// view with a tween, and calls back after the given time, whether or not it had to
// scroll. Its pending call-back is dropped when it is switched off.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

class UIDynamic;

class UIDynamicAnim : public platform::BehaviourOf<UIDynamicAnim> {
public:
    platform::Ref<UIDynamic> UIDynamicComp;

    UIDynamicAnim() = default;
    UIDynamicAnim(const UIDynamicAnim& other) : platform::BehaviourOf<UIDynamicAnim>(other) {}
    UIDynamicAnim& operator=(const UIDynamicAnim&) = delete;

    // Takes the grid on its own object if none is set.
    void Init();
    void SetIndexInSightSmoothly(int index, float duration, std::function<void()> callback);
    void HandleCallback();

    void OnCreate() override;
    void OnDisable() override;

private:
    std::function<void()> _callback;
    platform::TweenHandle tween_;
};
