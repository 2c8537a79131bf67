#pragma once
// The first lesson's hand on level 1: it moves onto the board, presses, drags to aim and
// lets go, over and over, until the first shot hides the tutorial it belongs to. It runs
// on the frame clock, so it keeps showing the move while the game stands still.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class RectTransform;
class UiImage;
}  // namespace platform

class LessonHand : public platform::BehaviourOf<LessonHand> {
public:
    static constexpr float kLoopSeconds = 2.4f;

    platform::Ref<platform::RectTransform> rect;
    platform::Ref<platform::UiImage> image;
    platform::Vec2 press{0, 0};    // where the finger goes down (the hand's own parent's units)
    platform::Vec2 drag{-160, 0};  // how far it drags before letting go

    void OnEnable() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;
    float LoopTime() const { return t_; }

private:
    void Apply();
    float t_ = 0;
};
