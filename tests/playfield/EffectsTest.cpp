// The short-lived effects and the board fixtures.
#include "PiecesFixture.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "playfield/Dangreous.h"
#include "playfield/EffectStart.h"
#include "playfield/InsideItemXoay.h"
#include "playfield/WallControl.h"
#include "shell/SettingPause.h"

using namespace pieces_test;

namespace {

// Gives the object an animator with a single half-second state named `state`, so a test can tell
// from CurrentState() whether the code under test has played it. The clip does not loop unless
// asked to.
platform::Animator* AnimatorWith(GameObject* o, const char* state, bool loop = false) {
    auto* animator = o->AddComponent<platform::Animator>();
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = state;
    clip->length = 0.5f;
    clip->loop = loop;
    animator->AddState(clip);
    return animator;
}

class EffectsTest : public PiecesTest {
protected:
    // Steps until the object switches itself off and returns the time that took. The result is a
    // whole number of steps, so callers allow a little over one step of tolerance. The cap of 1000
    // steps ends the loop for an object that never hides, and the long time returned then fails
    // the caller's check.
    float Shown(GameObject* o) {
        int steps = 0;
        while (o->ActiveSelf() && steps < 1000) {
            Step();
            ++steps;
        }
        return steps * kStep;
    }
};

}  // namespace

TEST_F(EffectsTest, TimedEffectsHideThemselves) {
    GameObject* broken = GameObject::Create("broken");
    broken->AddComponent<BrokenControl>();
    EXPECT_NEAR(Shown(broken), BrokenControl::kSeconds, 0.021);

    GameObject* beam = GameObject::Create("beam");
    // Inactive while it is set up, so that timeOff already holds its value when the object is
    // activated.
    beam->SetActive(false);
    auto* off = beam->AddComponent<OffGameObject>();
    off->timeOff = 0.3f;
    beam->SetActive(true);
    EXPECT_NEAR(Shown(beam), 0.3, 0.021);

    GameObject* start = GameObject::Create("start");
    start->SetActive(false);
    auto* effect = start->AddComponent<EffectStart>();
    effect->skeletonAnimation = AnimatorWith(start, "burst");
    effect->anim = "burst";
    start->SetActive(true);
    // Checked before any step: activation alone has to start the animation.
    EXPECT_EQ(effect->skeletonAnimation->CurrentState(), "burst");
    EXPECT_NEAR(Shown(start), EffectStart::kSeconds, 0.021);

    // Shown again, each one runs its full time again.
    broken->SetActive(true);
    EXPECT_NEAR(Shown(broken), BrokenControl::kSeconds, 0.021);
}

TEST_F(EffectsTest, LaserBeamPlaysItsSoundOnlyWhileTheSoundSwitchIsOn) {
    GameObject* beam = GameObject::Create("beam");
    beam->SetActive(false);
    auto* off = beam->AddComponent<OffGameObject>();
    off->lazer = true;
    off->offTime = false;
    beam->SetActive(true);
    EXPECT_EQ(Plays(Sounds().soundLazer), 1);
    beam->SetActive(false);
    // The switch is shared state, so it is put back right after the activation it is meant to
    // mute. The play count is cumulative and therefore stays at 1.
    SettingPause::sound = false;
    beam->SetActive(true);
    SettingPause::sound = true;
    EXPECT_EQ(Plays(Sounds().soundLazer), 1);
    Step(100);
    EXPECT_TRUE(beam->ActiveSelf());  // no timer: stays until switched off
}

TEST_F(EffectsTest, TouchFlashHoldsThenGrowsAndFadesFasterThanLinearly) {
    GameObject* flash = GameObject::Create("flash");
    flash->SetActive(false);
    auto* touch = flash->AddComponent<EffectTouch>();
    touch->spriteRenderer = flash->AddComponent<platform::SpriteRenderer>();
    touch->timeDuration = 0.4f;
    flash->SetActive(true);
    Step(4);  // inside the 0.1 s hold
    EXPECT_EQ(touch->spriteRenderer->color, platform::Color(1, 1, 1, 1));
    EXPECT_EQ(flash->transform().LocalScale(), Vec3(1, 1, 1));

    float lastScale = 1;
    float lastAlpha = 1;
    int frames = 0;
    while (flash->ActiveSelf() && frames < 200) {
        Step();
        ++frames;
        // The step that hides the flash is left out of the comparisons, so lastScale and lastAlpha
        // keep the values of the last visible frame.
        if (!flash->ActiveSelf()) break;
        const float s = flash->transform().LocalScale().x;
        EXPECT_GE(s, lastScale);
        EXPECT_LE(touch->spriteRenderer->color.a, lastAlpha);
        EXPECT_FLOAT_EQ(touch->spriteRenderer->color.a, touch->colora);
        lastScale = s;
        lastAlpha = touch->colora;
    }
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_GT(lastScale, 1.6f);
    // Hidden on the first frame it would draw nothing (under half a step of an alpha
    // byte), well before the duration's end, never on a frame it still shows.
    EXPECT_GE(lastAlpha, 0.5f / 255);
    // `frames` starts after the four hold steps, so both bounds measure the time from there to
    // hiding.
    EXPECT_LT(frames * kStep, 0.4);
    EXPECT_GT(frames * kStep, 0.2);

    // Shown again, it starts over from full size and opacity.
    flash->SetActive(true);
    EXPECT_EQ(flash->transform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(touch->spriteRenderer->color.a, 1.0f);
}

// The flashes of a volley fade from one list: one destroyed or switched off mid-fade
// leaves it without disturbing the others, and one shown again starts over.
TEST_F(EffectsTest, FlashesLeavingMidFadeLeaveTheOthersFading) {
    std::vector<EffectTouch*> touches;
    for (int i = 0; i < 4; ++i) {
        GameObject* flash = GameObject::Create("flash" + std::to_string(i));
        flash->SetActive(false);
        auto* touch = flash->AddComponent<EffectTouch>();
        touch->spriteRenderer = flash->AddComponent<platform::SpriteRenderer>();
        touch->timeDuration = 0.4f;
        flash->SetActive(true);
        touches.push_back(touch);
    }
    EXPECT_EQ(EffectTouch::FadingCount(), 4u);
    Step(9);  // past the hold, fading
    const float fading = touches[3]->colora;
    ASSERT_LT(fading, 0.9f);

    // Taken before the destruction, because the raw pointer in touches[0] must not be used once
    // the object is gone. The Ref reads false by then.
    platform::Ref<EffectTouch> gone(touches[0]);
    GameObject::Destroy(&touches[0]->gameObject());
    touches[1]->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(EffectTouch::FadingCount(), 2u);
    EXPECT_LT(touches[3]->colora, fading) << "the rest go on fading";
    // Exact equality holds because both were shown together and got the same steps. A flash
    // skipped or advanced twice when the others left would differ.
    EXPECT_EQ(touches[2]->colora, touches[3]->colora);

    // Shown again after the others: it holds at full opacity while they fade on.
    touches[1]->gameObject().SetActive(true);
    Step(4);
    EXPECT_EQ(touches[1]->spriteRenderer->color.a, 1.0f);
    EXPECT_LT(touches[3]->spriteRenderer->color.a, fading);
    // The restarted flash is the last to finish, so the other two must be hidden by the time it
    // is. If the cap stops the loop, `frames` ends at 201 and the check below fails.
    int frames = 0;
    while (touches[1]->gameObject().ActiveSelf() && frames++ < 200) Step();
    EXPECT_FALSE(touches[2]->gameObject().ActiveSelf());
    EXPECT_FALSE(touches[3]->gameObject().ActiveSelf());
    EXPECT_LT(frames, 200);
    EXPECT_EQ(EffectTouch::FadingCount(), 0u);
}

TEST_F(EffectsTest, RotatingPartTurnsEightHundredDegreesPerSecond) {
    GameObject* spinner = GameObject::Create("inside");
    spinner->AddComponent<InsideItemXoay>();
    Step(50);
    // Fifty steps make one second. The angle is expected as the full 800, not wrapped to 80.
    EXPECT_NEAR(spinner->transform().LocalRotation(), 800.0f, 0.5f);
}

TEST_F(EffectsTest, WallFlickersWhenABallBouncesOffIt) {
    GameObject* wall = Wall("WallTop", {0, 2}, {9, 0.5f});
    auto* control = wall->AddComponent<WallControl>();
    control->anim = AnimatorWith(wall, "wallFlicker");
    Step();
    EXPECT_EQ(control->anim->CurrentState(), "");
    // Set before the ball is made, since the launch takes its heading from it. At speed 10 the
    // ball covers 4 units in the 20 steps (0.4 s), enough to reach the wall 2 units up, and the
    // half-second clip cannot have run out by then.
    BallControll::direction = {0, 1};
    Ball({0, 0}, 10);
    Step(20);
    EXPECT_EQ(control->anim->CurrentState(), "wallFlicker");
}

TEST_F(EffectsTest, DangerZoneWarnsForAnythingButItemRemoval) {
    GameObject* zone = Trigger("Dangreous", {0, -4}, {9, 1}, 0);
    GameObject* warning = GameObject::Create("warning", zone);
    warning->SetActive(false);
    zone->AddComponent<Dangreous>()->showAnim = warning;

    // The silent case comes first: a warning already shown and counted would hide a wrong reaction
    // to this layer.
    Trigger("itemRemoval", {0, -4}, {1, 1}, PlayLayers::kItemRemoval);
    Step();
    EXPECT_FALSE(warning->ActiveSelf());
    EXPECT_EQ(Plays(Sounds().soundWarning), 0);

    Square({2, -4}, 3, 0);
    Step();
    EXPECT_TRUE(warning->ActiveSelf());
    EXPECT_EQ(Plays(Sounds().soundWarning), 1);
}
