#pragma once
// Owns and advances value tweens. The frame loop calls Update once per frame with the
// frame's (scaled) seconds. A tween calls its setter with the value for the current
// progress, eased, from its start to its end value; at the end the setter gets exactly
// the end value and OnComplete runs.
//
// Callbacks may start and kill tweens freely while Update runs: a tween started inside
// Update first moves on the next Update, a killed one is never called again, and no other
// tween is skipped. Tween slots are kept and reused, so a warm Update does not allocate.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenHandle To(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    TweenHandle To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    // Counts through whole numbers, rounded to nearest.
    TweenHandle To(int from, int to, float duration, std::function<void(int)> setter);

    void Update(float dt);
    void KillAll();
    int ActiveCount() const;

private:
    friend class TweenHandle;
    struct Tween;

    TweenHandle Start(float duration);
    Tween* Find(uint32_t index, uint32_t generation) const;
    void Release(uint32_t index);
    void Recycle(Tween& tween);
    static void Apply(Tween& tween, float progress, bool atEnd);

    std::vector<std::unique_ptr<Tween>> slots_;  // boxed: a callback may add slots while another runs
    std::vector<uint32_t> free_;
    std::vector<uint32_t> releasedDuringUpdate_;
    std::shared_ptr<TweenHandle::Link> link_;
    uint64_t updateNumber_ = 0;
    bool updating_ = false;
};

}  // namespace platform
