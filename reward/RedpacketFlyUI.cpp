#include "reward/RedpacketFlyUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "playfield/shared/GameControllEvents.h"
#include "ui/UIManager.h"

void RedpacketFlyPanel::Open() {
    UIBase::Open();
    // Removed first: a panel opened again while still up must not play twice per star.
    GameControllEvents::evect_Star.Remove(this, &RedpacketFlyPanel::PlayAnimator);
    GameControllEvents::evect_Star.Add(this, &RedpacketFlyPanel::PlayAnimator);
}

void RedpacketFlyPanel::Close() {
    UIBase::Close();
    GameControllEvents::evect_Star.Remove(this, &RedpacketFlyPanel::PlayAnimator);
    playing_ = false;
}

const char* RedpacketFlyPanel::StateName() const {
    static constexpr const char* kStates[] = {"RedpacketFlyUI_1", "RedpacketFlyUI_2", "RedpacketFlyUI_3"};
    return kStates[std::clamp(Star(), 1, 3) - 1];
}

void RedpacketFlyPanel::PlayAnimator(int32_t star) {
    if (star != Star() || !animator) return;
    animator->Play(StateName());
    playing_ = true;
    if (flyer) {
        if (platform::Canvas* canvas = flyer->GetCanvas()) flyFrom_ = canvas->Size() * 0.5f;
        flyTo_ = flyTarget ? flyTarget->CanvasPosition() : flyFrom_;
        flyer->SetCanvasPosition(flyFrom_);
    }
}

void RedpacketFlyPanel::OnUpdate() {
    if (!playing_ || !animator) return;
    if (flyer && clipLength > 0) {
        // Eased in: the packets hang a moment, then rush to the balance.
        const float t = std::clamp(animator->StateTime() / clipLength, 0.0f, 1.0f);
        const float eased = t * t;
        flyer->SetCanvasPosition(flyFrom_ + (flyTo_ - flyFrom_) * eased);
    }
    if (animator->IsPlaying()) return;
    // The clip ends by hiding its panel, through the manager so the panel's Close runs.
    playing_ = false;
    if (UIManager* panels = UIManager::Instance()) panels->Close(PanelName());
}

void RedpacketFlyPanel::DeclareRefs(platform::RefList& refs) {
    refs(animator);
    refs(flyer);
    refs(flyTarget);
}
