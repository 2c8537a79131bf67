#pragma once
// A handle to one running tween. Copies refer to the same tween. Once the tween has
// finished or been killed, or its runner is gone, the handle reads as inactive and its
// setters do nothing, so holding on to an old handle is always safe.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace platform {

class TweenRunner;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds before the value starts to move; the setter is not called while waiting.
    TweenHandle& SetDelay(float seconds);
    // Runs once, after the setter has been given the end value. Not run when killed.
    TweenHandle& OnComplete(std::function<void()> callback);
    // The tween dies quietly (no further setter call, no OnComplete) at the first Update
    // after its owner is gone: when the pointer has expired, or isAlive returns false.
    TweenHandle& SetOwner(std::weak_ptr<const void> owner);
    TweenHandle& SetOwner(std::function<bool()> isAlive);

    // Stops the tween where it is. Safe from inside any tween callback.
    void Kill();
    bool IsActive() const;

private:
    friend class TweenRunner;
    struct Link {
        TweenRunner* runner;
    };
    TweenHandle(std::shared_ptr<Link> link, uint32_t index, uint32_t generation)
        : link_(std::move(link)), index_(index), generation_(generation) {}
    TweenRunner* Runner() const { return link_ ? link_->runner : nullptr; }

    std::shared_ptr<Link> link_;  // cleared by the runner when it is destroyed
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
