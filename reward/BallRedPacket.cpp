/*
 * Turns ball hits into flying reward icons. BallCollision thins out the hits, asks SdkParams for
 * an amount, converts the hit's position to a canvas point and shows an item from the pool. The
 * item comes back through RecycleItem once it lands.
 */
#include "reward/BallRedPacket.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/widgets/Canvas.h"
#include "reward/SdkParams.h"

void BallRedPacket::OnCreate() {
    if (poolMade_) return;
    poolMade_ = true;
    // Pooling the template runs Close on it, so it starts hidden.
    _itemPool.CreateFromTemplete(ItemObj.Get(), &gameObject(), true, nullptr,
                                 [](BallRedPacketItem* item) { item->Close(); });
}

void BallRedPacket::DeclareRefs(platform::RefList& refs) {
    refs(ItemObj);
    refs(endTransform);
    refs(_itemPool);
}

void BallRedPacket::BallCollision(platform::Vec3 pos) {
    const float t = platform::Time::time;
    // With Interval at 0.3, a hit 0.2 s after the last accepted one is dropped and does not
    // restart the wait.
    if (t - _hitTime < Interval) return;
    // Set before the amount is known, so a hit that pays nothing uses up the interval too.
    _hitTime = t;
    ++requests;
    SdkParams* params = SdkParams::Instance();
    const int32_t amount = params ? params->GetBallRewardCoin() : 0;
    if (amount <= 0) return;

    // World point → screen pixels (main camera) → a point of the HUD's canvas.
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    platform::Camera* camera = platform::Camera::Main();
    if (!canvas || !camera || !endTransform) return;
    const platform::Vec2 from = canvas->ScreenToCanvas(camera->WorldToScreen({pos.x, pos.y}));
    if (BallRedPacketItem* item = _itemPool.Spawn()) {
        item->BallRedPacket = this;
        item->Show(from, amount, endTransform->CanvasPosition());
    }
}

void BallRedPacket::RecycleItem(BallRedPacketItem* item) {
    _itemPool.Recycle(item);
}
