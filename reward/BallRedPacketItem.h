#pragma once
// One flying "+N" icon of the ball rewards: pops up where the ball hit, flies to the
// balance and gives itself back to its BallRedPacket. Pooled: a warm flight allocates
// nothing (its tweens' callbacks hold only this item).
//
// What it shows (the bean and the amount, its `rise` child) rises above the item as it
// lives and fades out in the second half of its flight, back onto the item's path as the
// item nears the balance: hits a fraction of a second apart, whose items start at about
// the same place, show one above the other instead of on top of each other. Only the
// child moves; the item's own scale and flight are the tweens below.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

class BallRedPacket;

class BallRedPacketItem : public platform::BehaviourOf<BallRedPacketItem> {
public:
    BallRedPacketItem() = default;
    // A copy (the pool clones the template, maybe in flight) flies on its own: it does
    // not take the original's tweens.
    BallRedPacketItem(const BallRedPacketItem& other)
        : platform::BehaviourOf<BallRedPacketItem>(other),
          Txt_Num(other.Txt_Num),
          BallRedPacket(other.BallRedPacket),
          _transform(other._transform),
          _gobj(other._gobj),
          rise(other.rise),
          fade(other.fade) {}
    BallRedPacketItem& operator=(const BallRedPacketItem&) = delete;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kShrinkDelay = 0.4f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kFlightSeconds = 1.0f;
    // Canvas units the shown icon climbs in its first half second: a little more than its
    // height in the 0.3 s between two paid hits, so the next one starts below it.
    static constexpr float kRise = 150;
    static constexpr float kFadeFrom = 0.5f;  // the part of the flight before it fades

    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

    // A flight from `pos` to `endvalue`, canvas points of the HUD, showing "+num".
    void Show(platform::Vec2 pos, int32_t num, platform::Vec2 endvalue);
    void Close();

    platform::Ref<platform::Text> Txt_Num;
    platform::Ref<::BallRedPacket> BallRedPacket;
    platform::Ref<platform::RectTransform> _transform;
    platform::Ref<platform::GameObject> _gobj;
    platform::Ref<platform::RectTransform> rise;  // the bean and the amount
    platform::Ref<platform::CanvasGroup> fade;    // on `rise`

    // Where the shown icon stands above the item and how opaque it is, `u` of the flight
    // (0 to 1) gone.
    static float RiseAt(float u);
    static float AlphaAt(float u);

private:
    // Its own object and rectangle, found on first use.
    void Cache();
    void Shrink();
    void Landed();
    void Rise(float u);
    platform::TweenHandle scale_;
    platform::TweenHandle move_;
    platform::TweenHandle rise_;
};
