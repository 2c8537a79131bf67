#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TrailRenderer.h"

using namespace platform;

TEST(Camera, WorldAndScreenConvertBothWays) {
    Engine engine;
    Screen::width = 540;
    Screen::height = 960;
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8;  // 60 pixels a unit
    ASSERT_EQ(Camera::Main(), cam);
    EXPECT_EQ(cam->WorldToScreen({0, 0}), Vec2(270, 480));
    EXPECT_EQ(cam->WorldToScreen({1, 1}), Vec2(330, 420));  // y grows downwards on screen
    Vec2 back = cam->ScreenToWorld({330, 420});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    cam->transform().SetPosition({0, 2});
    EXPECT_EQ(cam->WorldToScreen({0, 2}), Vec2(270, 480));
    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Animator, PlaysNamedStatesAndIgnoresMissingOnes) {
    Engine engine;
    GameObject* wall = GameObject::Create("wall");
    auto* sprite = wall->AddComponent<SpriteRenderer>();
    GameObject::Create("glow", wall)->AddComponent<SpriteRenderer>();
    auto* anim = wall->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wallFlicker";
    clip->Track("", AnimatedProperty::Opacity, {{0, 1}, {0.1f, 0.2f}, {0.2f, 1}})
        .Track("glow", AnimatedProperty::Scale, {{0, 1}, {0.2f, 2}})
        .Track("", AnimatedProperty::Sprite, {{0, 0, "wall"}, {0.1f, 0, "wall_lit"}});
    anim->AddState(clip);

    LogCapture log;
    anim->Play("lazerCross");
    EXPECT_TRUE(log.Contains("has no state lazerCross"));
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play("wallFlicker");
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0f);  // 0.05 s
    EXPECT_NEAR(sprite->Opacity(), 0.6f, 1e-3);
    EXPECT_EQ(sprite->sprite, "wall");
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(sprite->Opacity(), 1, 1e-5);  // holds the last frame
    EXPECT_EQ(sprite->sprite, "wall_lit");
    EXPECT_NEAR(wall->FindChild("glow")->transform().LocalScale().x, 2, 1e-5);
}

TEST(Trail, KeepsRecentPointsAndClearsWhenShownAgain) {
    Engine engine;
    GameObject* ball = GameObject::Create("ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 10; ++i) trail->Record({float(i), 0}, i * 0.02);
    // Points older than 0.1 s are gone: the newest is at 0.18 s.
    EXPECT_EQ(trail->PointCount(), 6);
    EXPECT_EQ(trail->PointPosition(0), Vec2(4, 0));
    EXPECT_EQ(trail->PointPosition(5), Vec2(9, 0));
    ball->SetActive(false);
    ball->SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST(Visual, CloneOfAShownTemplateRegistersOnItsOwn) {
    Engine engine;
    GameObject* tmpl = GameObject::Create("square");
    tmpl->AddComponent<SpriteRenderer>();
    size_t before = Visual::Visible().size();
    GameObject* copy = GameObject::Instantiate(*tmpl);
    EXPECT_EQ(Visual::Visible().size(), before + 1);
    copy->SetActive(false);
    tmpl->SetActive(false);
    EXPECT_EQ(Visual::Visible().size(), before - 1);
}
