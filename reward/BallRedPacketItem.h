#pragma once
// One flying "+N" icon of the ball rewards: pops up where the ball hit, flies to the
// balance and gives itself back to its BallRedPacket. Pooled: a warm flight allocates
// nothing (its tweens' callbacks hold only this item).
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/tween/TweenHandle.h"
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
          _gobj(other._gobj) {}
    BallRedPacketItem& operator=(const BallRedPacketItem&) = delete;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kShrinkDelay = 0.4f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kFlightSeconds = 1.0f;

    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

    // A flight from `pos` to `endvalue`, canvas points of the HUD, showing "+num".
    void Show(platform::Vec2 pos, int32_t num, platform::Vec2 endvalue);
    void Close();

    platform::Ref<platform::Text> Txt_Num;
    platform::Ref<::BallRedPacket> BallRedPacket;
    platform::Ref<platform::RectTransform> _transform;
    platform::Ref<platform::GameObject> _gobj;

private:
    // Its own object and rectangle, found on first use.
    void Cache();
    void Shrink();
    void Landed();
    platform::TweenHandle scale_;
    platform::TweenHandle move_;
};
