#pragma once
// The ball rewards on the reward HUD: each ball hit the play field reports may earn a
// reward from the service (asked at most once every Interval seconds), and each reward
// paid flies as a "+N" icon from the hit to the balance. The balance itself changes when
// the service's beans_add_sync arrives; the icon only shows the amount.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/RectTransform.h"
#include "playfield/shared/ComponentPool.h"
#include "reward/BallRedPacketItem.h"

class BallRedPacket : public platform::BehaviourOf<BallRedPacket> {
public:
    void OnCreate() override;
    void DeclareRefs(platform::RefList& refs) override;

    // A ball hit a square at this world position.
    void BallCollision(platform::Vec3 pos);
    void RecycleItem(BallRedPacketItem* item);

    float Interval = 0.3f;
    platform::Ref<BallRedPacketItem> ItemObj;  // the template, and the pool's first member
    Extend::Pool::ComponentPool<BallRedPacketItem> _itemPool;
    float _hitTime = 0;
    platform::Ref<platform::RectTransform> endTransform;  // the balance the icons fly to
    // How many hits asked the service (for the snapshot and tests).
    int32_t requests = 0;

private:
    bool poolMade_ = false;
};
