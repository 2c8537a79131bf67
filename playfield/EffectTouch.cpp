#include "playfield/EffectTouch.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"

namespace {
constexpr double kHold = 0.1;
constexpr float kEndScale = 1.7f;
constexpr float kStartFade = 0.9f;
// Below half a step of an alpha byte the flash draws nothing: it is over then, and goes
// back to its pool at once instead of running on unseen (most of a flash's second).
constexpr float kUnseen = 0.5f / 255;
}  // namespace

void EffectTouch::OnCreate() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
}

void EffectTouch::DeclareRefs(platform::RefList& refs) {
    refs(spriteRenderer);
}

// The fading flashes in the order they were shown; a flash that ends leaves a hole until
// the pass is over.
class EffectTouch::Fades : public platform::EngineSystem {
public:
    std::vector<EffectTouch*> list;
    bool holes = false;

    void LateUpdate(float) override {
        Compact();
        const size_t count = list.size();  // those shown during the pass begin next frame
        for (size_t i = 0; i < count; ++i)
            if (EffectTouch* flash = list[i]) flash->Step();
        Compact();
    }
    void Compact() {
        if (!holes) return;
        holes = false;
        size_t out = 0;
        for (EffectTouch* flash : list) {
            if (!flash) continue;
            flash->fadeIndex_ = static_cast<int>(out);
            list[out++] = flash;
        }
        list.resize(out);
    }
};

EffectTouch::Fades& EffectTouch::TheFades() {
    // Never destroyed: a flash may outlive static destruction (an engine kept to the end).
    static Fades* fades = new Fades;
    return *fades;
}

EffectTouch::EffectTouch(const EffectTouch& other)
    : platform::BehaviourOf<EffectTouch>(other),
      spriteRenderer(other.spriteRenderer),
      colora(other.colora),
      scale(other.scale),
      timeDuration(other.timeDuration) {}

EffectTouch::~EffectTouch() {
    Leave();
}

size_t EffectTouch::FadingCount() {
    size_t n = 0;
    for (EffectTouch* flash : TheFades().list) n += flash != nullptr;
    return n;
}

void EffectTouch::OnEnable() {
    colora = 1;
    scale = 1;
    Apply();
    holding_ = true;
    holdUntil_ = platform::Time::time + kHold;
    t_ = 0;
    Fades& fades = TheFades();
    platform::Engine::Current().AddSystem(&fades);
    fadeIndex_ = static_cast<int>(fades.list.size());
    fades.list.push_back(this);
}

void EffectTouch::OnDisable() {
    Leave();
}

void EffectTouch::Leave() {
    if (fadeIndex_ < 0) return;
    Fades& fades = TheFades();
    fades.list[static_cast<size_t>(fadeIndex_)] = nullptr;
    fades.holes = true;
    fadeIndex_ = -1;
}

void EffectTouch::Apply() {
    if (auto* renderer = spriteRenderer.Get()) renderer->color = platform::Color(1, 1, 1, colora);
    transform().SetLocalScale({scale, scale, 1});
}

void EffectTouch::Step() {
    if (holding_) {
        if (platform::Time::time < holdUntil_) return;
        holding_ = false;
        colora = kStartFade;
    }
    if (t_ >= timeDuration) {
        gameObject().SetActive(false);
        return;
    }
    t_ += platform::Time::deltaTime;
    // From the previous frame's values, not from the start: the flash accelerates.
    const float k = timeDuration > 0 ? t_ / timeDuration : 1.0f;
    scale = platform::Lerp(scale, kEndScale, k);
    colora = platform::Lerp(colora, 0, k);
    if (colora < kUnseen) {
        gameObject().SetActive(false);
        return;
    }
    Apply();
}
