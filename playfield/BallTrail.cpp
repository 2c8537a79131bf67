#include "playfield/BallTrail.h"

#include "platform/graphics/SpriteRenderer.h"
#include "playfield/PlayColours.h"

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kAlpha[BallTrail::kDots] = {0.55f, 0.33f, 0.16f};
constexpr float kSpacing = 0.15f, kFireSpacing = 0.2f;  // world units between two dots
}  // namespace

void BallTrail::Remap(const platform::CloneMap& map) {
    for (auto& dot : dots) dot.Remap(map);
    ball_.Remap(map);
}

void BallTrail::Follow(platform::GameObject& ball) {
    ball_ = &ball;
    for (auto& dot : dots)
        if (platform::SpriteRenderer* d = dot.Get()) d->color.a = 0;
    transform().SetPosition(ball.transform().Position());
    gameObject().SetActive(true);
}

void BallTrail::Aim(Vec2 velocity, bool fire) {
    const float speed = velocity.Length();
    const Vec2 back = speed > 0 ? velocity / -speed : Vec2{};
    const float spacing = fire ? kFireSpacing : kSpacing;
    const platform::Color tint = fire ? PlayColours::kFire : PlayColours::kWhite;
    for (int i = 0; i < kDots; ++i) {
        platform::SpriteRenderer* dot = dots[size_t(i)].Get();
        if (!dot) continue;
        const float at = spacing * float(i + 1);
        dot->transform().SetLocalPosition(Vec3(back.x * at, back.y * at, 0));
        dot->color = tint.WithAlpha(speed < 0.5f ? 0 : kAlpha[i]);
    }
}

void BallTrail::Release() {
    ball_ = nullptr;
    gameObject().SetActive(false);
}

bool BallTrail::Shown() const {
    for (const auto& dot : dots)
        if (const platform::SpriteRenderer* d = dot.Get(); d && d->color.a > 0) return true;
    return false;
}

void BallTrail::OnUpdate() {
    platform::GameObject* ball = ball_.Get();
    // A ball gone without giving its trail back (its scene unloaded): the trail goes home.
    if (!ball || !ball->ActiveInHierarchy()) {
        Release();
        return;
    }
    transform().SetPosition(ball->transform().Position());
}

void BallTrails::OnCreate() {
    instance_ = this;
}

void BallTrails::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void BallTrails::Remap(const platform::CloneMap& map) {
    prefab.Remap(map);
    for (auto& trail : trails_) trail.Remap(map);
}

int32_t BallTrails::InUse() const {
    int32_t n = 0;
    for (const auto& trail : trails_)
        if (const BallTrail* t = trail.Get(); t && t->gameObject().ActiveSelf()) ++n;
    return n;
}

BallTrail* BallTrails::Take(platform::GameObject& ball) {
    BallTrails* trails = instance_.Get();
    if (!trails) return nullptr;
    for (auto& trail : trails->trails_)
        if (BallTrail* t = trail.Get(); t && !t->gameObject().ActiveSelf()) {
            t->Follow(ball);
            return t;
        }
    const platform::GameObject* prefab = trails->prefab.Get();
    if (!prefab || int32_t(trails->trails_.size()) >= kTrails) return nullptr;
    platform::GameObject* made = platform::GameObject::Instantiate(*prefab, &trails->gameObject());
    BallTrail* t = made ? made->GetComponent<BallTrail>() : nullptr;
    if (!t) return nullptr;
    trails->trails_.push_back(t);
    t->Follow(ball);
    return t;
}
