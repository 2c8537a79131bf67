/*
 * Configures or stops a tween through its handle. Each call reaches the runner over the shared
 * link, then has Find match index and generation, so a stale handle cannot touch the slot's next
 * tween. Setters return the handle either way, so chains keep working.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenState.h"

namespace platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRunner* runner = Runner()) {
        if (auto* tween = runner->Find(index_, generation_)) tween->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRunner* runner = Runner()) {
        // Counted from the tween's start, not from this call, because elapsed is left alone. NaN
        // becomes 0.
        if (auto* tween = runner->Find(index_, generation_)) tween->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRunner* runner = Runner()) {
        if (auto* tween = runner->Find(index_, generation_)) tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetOwner(std::weak_ptr<const void> owner) {
    if (TweenRunner* runner = Runner()) {
        if (auto* tween = runner->Find(index_, generation_)) {
            tween->ownerPointer = std::move(owner);
            // An empty weak_ptr also reads as expired, so the flag tells "no owner" from "owner
            // gone".
            tween->hasOwnerPointer = true;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetOwner(std::function<bool()> isAlive) {
    if (TweenRunner* runner = Runner()) {
        if (auto* tween = runner->Find(index_, generation_)) tween->ownerAlive = std::move(isAlive);
    }
    return *this;
}

void TweenHandle::Kill() {
    if (TweenRunner* runner = Runner()) {
        // Releasing a slot twice would list it as free twice.
        if (runner->Find(index_, generation_)) runner->Release(index_);
    }
}

bool TweenHandle::IsActive() const {
    TweenRunner* runner = Runner();
    return runner && runner->Find(index_, generation_) != nullptr;
}

}  // namespace platform
