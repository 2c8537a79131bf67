#include "reward/PacketOpening.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/UiImage.h"

namespace {
void Scale(platform::Component* c, float s) {
    if (c) c->transform().SetLocalScale({s, s, 1});
}
}  // namespace

void PacketOpening::DeclareRefs(platform::RefList& refs) {
    refs(packet);
    refs(amount);
    refs(unit);
}

void PacketOpening::OnEnable() {
    t_ = 0;
    running_ = true;
    Apply();
}

void PacketOpening::OnDisable() {
    // Shown again, it opens again; left half-way, nothing stays hidden.
    t_ = OpenSeconds();
    running_ = false;
    Apply();
}

bool PacketOpening::Opened() const {
    return t_ >= kShakeSeconds;
}

void PacketOpening::OnUpdate() {
    if (!running_) return;
    t_ += platform::Time::unscaledDeltaTime;
    if (t_ >= OpenSeconds()) {
        t_ = OpenSeconds();
        running_ = false;
    }
    Apply();
}

void PacketOpening::Apply() {
    const bool open = t_ >= kShakeSeconds;
    if (platform::UiImage* image = packet.Get()) {
        image->sprite = open ? openSprite : closedSprite;
        // Shaking: a quick wobble of its size that grows; opened: a swell that settles.
        const float wobble = open ? 1 + 0.12f * std::max(0.0f, 1 - (t_ - kShakeSeconds) / kPopSeconds)
                                  : 1 + 0.06f * (t_ / kShakeSeconds) * std::sin(t_ * 60);
        Scale(image, wobble);
    }
    // The amount: nothing until the packet opens, then from small past its size to it.
    const float k = t_ >= OpenSeconds() ? 1 : open ? (t_ - kShakeSeconds) / kPopSeconds : 0;
    const float pop = k >= 1 ? 1 : k < 0.7f ? 0.3f + 0.9f * (k / 0.7f) : 1.2f - 0.2f * ((k - 0.7f) / 0.3f);
    for (platform::Graphic* g : {amount.Get(), unit.Get()}) {
        if (!g) continue;
        g->color.a = k;
        Scale(g, open ? pop : 0.3f);
    }
}
