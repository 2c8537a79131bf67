/*
 * Runs a reward icon's flight as tweens started together in Show: scale_ grows and later shrinks
 * it, move_ carries it to the balance, rise_ lifts and fades the child. The end of move_ ends the
 * flight: Landed hands the item to its owner, whose pool calls Close. The deactivation then
 * reaches OnDisable, which kills the tweens before the item is used again.
 */
#include "reward/BallRedPacketItem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "reward/BallRedPacket.h"

void BallRedPacketItem::Cache() {
    if (!_gobj) _gobj = &gameObject();
    if (!_transform) _transform = gameObject().GetComponent<platform::RectTransform>();
}

void BallRedPacketItem::OnDisable() {
    scale_.Kill();
    move_.Kill();
    rise_.Kill();
}

void BallRedPacketItem::DeclareRefs(platform::RefList& refs) {
    refs(Txt_Num);
    refs(BallRedPacket);
    // Listed with _gobj so that a clone refers to its own parts; Cache fills only empty references
    // and would keep the copied ones.
    refs(_transform);
    refs(_gobj);
    refs(rise);
    refs(fade);
}

float BallRedPacketItem::RiseAt(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Quick at first and slowing, over the first half; then drawn back onto the item's
    // path as far as the flight has gone (its back-in ease goes below 0 at first).
    const float climb = 1 - (1 - std::min(u * 2, 1.0f)) * (1 - std::min(u * 2, 1.0f));
    const float flown = std::clamp(platform::Evaluate(platform::Ease::InBack, u), 0.0f, 1.0f);
    // At u = 0.25 climb is 0.75 and flown is 0, which gives 112.5; at u = 1 flown is 1 and the
    // child is back on the item.
    return kRise * climb * (1 - flown);
}

float BallRedPacketItem::AlphaAt(float u) {
    return std::clamp(1 - (u - kFadeFrom) / (1 - kFadeFrom), 0.0f, 1.0f);
}

void BallRedPacketItem::Rise(float u) {
    if (rise) rise->anchoredPosition = {0, RiseAt(u)};
    if (fade) fade->alpha = AlphaAt(u);
}

void BallRedPacketItem::Show(platform::Vec2 pos, int32_t num, platform::Vec2 endvalue) {
    Cache();
    if (!_transform) return;
    _transform->SetCanvasPosition(pos);
    // Zero before activation, so a reused item does not flash up at an old size.
    gameObject().transform().SetLocalScale({0, 0, 1});
    if (Txt_Num) {
        // Written in place: a warm flight allocates nothing.
        std::string& text = Txt_Num->text;
        text.assign(1, '+');
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(num));
        text.append(digits, n > 0 ? static_cast<size_t>(n) : 0);
    }
    _gobj->SetActive(true);

    scale_.Kill();
    move_.Kill();
    rise_.Kill();
    Rise(0);
    scale_ = platform::Tweens()
                 .To(0.0f, 1.0f, kGrowSeconds,
                     [this](float s) {
                         gameObject().transform().SetLocalScale({s, s, 1});
                     })
                 .OnComplete([this] { Shrink(); });
    move_ =
        platform::Tweens()
            .To(pos, endvalue, kFlightSeconds, [this](platform::Vec2 p) { _transform->SetCanvasPosition(p); })
            .SetEase(platform::Ease::InBack)
            .OnComplete([this] { Landed(); });
    // Linear because RiseAt applies InBack itself, the same ease as move_, so the child sinks back
    // in step with the flight.
    rise_ = platform::Tweens()
                .To(0.0f, 1.0f, kFlightSeconds, [this](float u) { Rise(u); })
                .SetEase(platform::Ease::Linear);
}

// Growing 0.4 s, waiting 0.4 s and shrinking 0.2 s add up to the 1 s flight, so the icon vanishes
// as it lands.
void BallRedPacketItem::Shrink() {
    scale_ = platform::Tweens()
                 .To(1.0f, 0.0f, kShrinkSeconds,
                     [this](float s) {
                         gameObject().transform().SetLocalScale({s, s, 1});
                     })
                 .SetDelay(kShrinkDelay)
                 .SetEase(platform::Ease::InBack);
}

void BallRedPacketItem::Landed() {
    scale_.Kill();
    rise_.Kill();
    if (BallRedPacket) BallRedPacket->RecycleItem(this);
}

void BallRedPacketItem::Close() {
    gameObject().SetActive(false);
}
