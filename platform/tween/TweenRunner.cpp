/*
 * Keeps tweens in reusable slots and moves them forward. To fills a slot obtained from Start;
 * Update then checks the owner, adds the time, applies the eased value and finishes the tween when
 * its time is up. Slots released while Update runs wait in a separate list and become free only
 * after the walk, because their callbacks may still be executing.
 */
#include "platform/tween/TweenRunner.h"

#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/tween/TweenState.h"

namespace platform {

TweenRunner::TweenRunner() : link_(std::make_shared<TweenHandle::Link>(TweenHandle::Link{this})) {}

TweenRunner::~TweenRunner() {
    // Handles share the link and may outlive the runner; the null makes them inactive.
    link_->runner = nullptr;
}

// Resets timing and ease only. The callbacks and owner are already empty, because Recycle cleared
// them before the slot became free.
TweenHandle TweenRunner::Start(float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Tween>());
        // Sized with the slots so that releasing during Update never has to grow them.
        free_.reserve(slots_.size());
        releasedDuringUpdate_.reserve(slots_.size());
    }
    Tween& tween = *slots_[index];
    // Makes handles to the slot's previous tween fail in Find.
    ++tween.generation;
    tween.active = true;
    // Update numbers begin at 1 inside Update, so 0 never matches and a tween started outside
    // moves on the next Update.
    tween.startedInUpdate = updating_ ? updateNumber_ : 0;
    // A negative or NaN duration becomes 0: the tween gets its end value on the first Update that
    // is past its delay.
    tween.duration = duration > 0 ? duration : 0;
    tween.delay = 0;
    tween.elapsed = 0;
    tween.ease = kDefaultEase;
    return TweenHandle(link_, index, tween.generation);
}

TweenHandle TweenRunner::To(float from, float to, float duration, std::function<void(float)> setter) {
    TweenHandle handle = Start(duration);
    Tween& tween = *slots_[handle.index_];
    tween.kind = Tween::Kind::Float;
    tween.from = {from, 0, 0};
    tween.to = {to, 0, 0};
    tween.setFloat = std::move(setter);
    return handle;
}

TweenHandle TweenRunner::To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    TweenHandle handle = Start(duration);
    Tween& tween = *slots_[handle.index_];
    tween.kind = Tween::Kind::Vec2;
    tween.from = from;
    tween.to = to;
    tween.setVec2 = std::move(setter);
    return handle;
}

TweenHandle TweenRunner::To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    TweenHandle handle = Start(duration);
    Tween& tween = *slots_[handle.index_];
    tween.kind = Tween::Kind::Vec3;
    tween.from = from;
    tween.to = to;
    tween.setVec3 = std::move(setter);
    return handle;
}

TweenHandle TweenRunner::To(int from, int to, float duration, std::function<void(int)> setter) {
    TweenHandle handle = Start(duration);
    Tween& tween = *slots_[handle.index_];
    tween.kind = Tween::Kind::Int;
    tween.fromInt = from;
    tween.toInt = to;
    tween.setInt = std::move(setter);
    return handle;
}

TweenRunner::Tween* TweenRunner::Find(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    Tween* tween = slots_[index].get();
    return tween->active && tween->generation == generation ? tween : nullptr;
}

// The slot must be active. Clearing the flag first makes every handle to it inactive at once, even
// while its cleanup is postponed.
void TweenRunner::Release(uint32_t index) {
    Tween& tween = *slots_[index];
    tween.active = false;
    if (updating_) {
        // Its callback may be the one running right now: the slot keeps its functions
        // and is not handed out again until this Update is over.
        releasedDuringUpdate_.push_back(index);
    } else {
        Recycle(tween);
        free_.push_back(index);
    }
}

void TweenRunner::Recycle(Tween& tween) {
    // Drop the callbacks now, so whatever they captured is not kept alive by an idle slot.
    tween.setFloat = nullptr;
    tween.setVec2 = nullptr;
    tween.setVec3 = nullptr;
    tween.setInt = nullptr;
    tween.onComplete = nullptr;
    tween.ownerAlive = nullptr;
    tween.ownerPointer.reset();
    // Left set, it would end the slot's next tween at once, as the reset pointer reads as expired.
    tween.hasOwnerPointer = false;
}

void TweenRunner::Apply(Tween& tween, float progress, bool atEnd) {
    // At the end mix returns b itself, since a + (b - a) can miss b by a rounding error.
    const float eased = atEnd ? 1.0f : Evaluate(tween.ease, progress);
    auto mix = [&](float a, float b) { return atEnd ? b : a + (b - a) * eased; };
    switch (tween.kind) {
        case Tween::Kind::Float:
            if (tween.setFloat) tween.setFloat(mix(tween.from.x, tween.to.x));
            break;
        case Tween::Kind::Vec2:
            if (tween.setVec2) tween.setVec2({mix(tween.from.x, tween.to.x), mix(tween.from.y, tween.to.y)});
            break;
        case Tween::Kind::Vec3:
            if (tween.setVec3) {
                tween.setVec3({mix(tween.from.x, tween.to.x), mix(tween.from.y, tween.to.y),
                               mix(tween.from.z, tween.to.z)});
            }
            break;
        case Tween::Kind::Int:
            if (tween.setInt) {
                // Double keeps the difference of two distant ints from overflowing. From 0 to 10
                // at eased 0.26 the value is 2.6, so the setter gets 3.
                const double value =
                    tween.fromInt + (static_cast<double>(tween.toInt) - tween.fromInt) * eased;
                tween.setInt(atEnd ? tween.toInt : static_cast<int>(std::lround(value)));
            }
            break;
    }
}

void TweenRunner::Update(float dt) {
    // A nested walk would clear updating_ and recycle slots whose callbacks the outer walk is
    // still running.
    if (updating_) {
        Log::Error("TweenRunner::Update called from inside a tween callback; ignored");
        return;
    }
    // Negative or NaN steps count as 0; the walk still happens, so owners are checked and
    // zero-length tweens finish.
    if (!(dt > 0)) dt = 0;
    updating_ = true;
    ++updateNumber_;
    // Indexed, not iterated: callbacks may add slots while this walk is under way.
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        // The reference survives growth of slots_ during a callback, because the vector holds
        // pointers.
        Tween& tween = *slots_[index];
        if (!tween.active || tween.startedInUpdate == updateNumber_) continue;
        // Checked before the delay, so a waiting tween also ends with its owner.
        if (tween.OwnerGone()) {
            Release(index);
            continue;
        }
        tween.elapsed += dt;
        if (tween.elapsed < tween.delay) continue;
        // With delay 0.5, duration 1 and elapsed 0.75, time is 0.25 and so is the progress.
        const float time = tween.elapsed - tween.delay;
        const bool atEnd = time >= tween.duration;
        const uint32_t generation = tween.generation;
        Apply(tween, tween.duration > 0 ? time / tween.duration : 1.0f, atEnd);
        if (!atEnd || !Find(index, generation)) continue;  // still running, or the setter killed it
        // Released before the callback, so inside onComplete the tween already reads as inactive;
        // its functions stay in place until the walk ends.
        Release(index);
        if (tween.onComplete) tween.onComplete();
    }
    // Cleared before the loop, so a kill from a destructor that Recycle triggers does not append
    // to the list being walked.
    updating_ = false;
    for (uint32_t index : releasedDuringUpdate_) {
        Recycle(*slots_[index]);
        free_.push_back(index);
    }
    releasedDuringUpdate_.clear();
}

// No onComplete runs. Inside Update the slots go through the postponed release like any other
// kill.
void TweenRunner::KillAll() {
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        if (slots_[index]->active) Release(index);
    }
}

// Counts tweens still waiting out their delay too.
int TweenRunner::ActiveCount() const {
    int count = 0;
    for (const auto& tween : slots_) count += tween->active ? 1 : 0;
    return count;
}

}  // namespace platform
