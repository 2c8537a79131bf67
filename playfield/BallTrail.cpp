/*
 * Lends trails of dots to flying balls from a bounded pool. Take hands over a free trail, or
 * instantiates one while the limit allows, and Follow attaches it to the ball. Aim then places and
 * colours the dots in the trail's local space, so OnUpdate need only move the trail itself.
 * Release puts it back on its owner's free list.
 */
#include "playfield/BallTrail.h"

#include "platform/graphics/SpriteRenderer.h"
#include "playfield/PlayColours.h"

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kAlpha[BallTrail::kDots] = {0.55f, 0.33f, 0.16f};
constexpr float kSpacing = 0.15f, kFireSpacing = 0.2f;  // world units between two dots
}  // namespace

void BallTrail::DeclareRefs(platform::RefList& refs) {
    for (auto& dot : dots) refs(dot);
    refs(ball_);
    refs(owner_);
}

void BallTrail::Follow(platform::GameObject& ball) {
    ball_ = &ball;
    out_ = true;
    // Blank until the next Aim: a reused trail would otherwise show the dots as its last ball left
    // them.
    for (auto& dot : dots)
        if (platform::SpriteRenderer* d = dot.Get()) d->color.a = 0;
    transform().SetPosition(ball.transform().Position());
    gameObject().SetActive(true);
}

void BallTrail::Aim(Vec2 velocity, bool fire) {
    const float speed = velocity.Length();
    // Unit vector against the flight, with the zero test guarding the division. For velocity (0,
    // 18) it is (0, -1), so plain dots sit at y = -0.15, -0.3 and -0.45.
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
    // Release can come from both the ball and OnUpdate; a second push would list this trail twice
    // and lend it to two balls at once.
    if (!out_) return;  // already home
    out_ = false;
    ball_ = nullptr;
    gameObject().SetActive(false);
    if (BallTrails* owner = owner_.Get()) owner->free_.push_back(this);
}

bool BallTrail::Shown() const {
    for (const auto& dot : dots)
        if (const platform::SpriteRenderer* d = dot.Get(); d && d->color.a > 0) return true;
    return false;
}

void BallTrail::OnUpdate() {
    platform::GameObject* ball = ball_.Get();
    // A ball gone without giving its trail back (destroyed with its scene): home.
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

void BallTrails::DeclareRefs(platform::RefList& refs) {
    refs(prefab);
    // A copy of the holder starts with no trails of its own.
    trails_.clear();
    free_.clear();
}

BallTrail* BallTrails::Take(platform::GameObject& ball) {
    BallTrails* trails = instance_.Get();
    if (!trails) return nullptr;
    // Entries whose trail no longer exists read as null and are discarded until a live one turns
    // up.
    while (!trails->free_.empty()) {
        BallTrail* t = trails->free_.back().Get();
        trails->free_.pop_back();
        if (t) {
            t->Follow(ball);
            return t;
        }
    }
    const platform::GameObject* prefab = trails->prefab.Get();
    if (!prefab || int32_t(trails->trails_.size()) >= kTrails) return nullptr;
    platform::GameObject* made = platform::GameObject::Instantiate(*prefab, &trails->gameObject());
    BallTrail* t = made ? made->GetComponent<BallTrail>() : nullptr;
    if (!t) return nullptr;
    trails->trails_.push_back(t);
    // Room for the full pool is reserved early, so giving trails back does not regrow the list
    // during a volley.
    if (trails->free_.capacity() < size_t(kTrails)) trails->free_.reserve(kTrails);
    t->owner_ = trails;
    t->Follow(ball);
    return t;
}
