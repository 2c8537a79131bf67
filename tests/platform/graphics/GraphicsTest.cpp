/*
 * Runs the camera, animator, trail and world renderer against a real Engine but a device that
 * draws nothing, and compares positions and order with values worked out by hand. Objects are made
 * through GameObject, so each test first creates an Engine, and tests that convert to pixels set
 * the Screen size before using the camera. The WorldRenderer tests read back what was drawn from
 * SpriteLog, which keeps the sprite calls in the order they came.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/graphics/WorldRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"

using namespace platform;

TEST(Camera, WorldAndScreenConvertBothWays) {
    Engine engine;
    Screen::width = 540;
    Screen::height = 960;
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The size is half the visible height: 16 units over 960 pixels gives 60. World (1, 1) is then
    // 270 + 60 across and 480 - 60 down, which is (330, 420).
    cam->orthographicSize = 8;  // 60 pixels a unit
    ASSERT_EQ(Camera::Main(), cam);
    EXPECT_EQ(cam->WorldToScreen({0, 0}), Vec2(270, 480));
    EXPECT_EQ(cam->WorldToScreen({1, 1}), Vec2(330, 420));  // y grows downwards on screen
    Vec2 back = cam->ScreenToWorld({330, 420});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    // With the camera at (0, 2), that world point must land on the middle of the screen.
    cam->transform().SetPosition({0, 2});
    EXPECT_EQ(cam->WorldToScreen({0, 2}), Vec2(270, 480));
    // An inactive object's camera no longer counts as the main one, so callers of Main have to
    // expect null.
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
    // An empty path animates the animator's own object, and "glow" names a child. Number tracks
    // blend between keys, while the sprite track switches when a key's time is reached.
    clip->Track("", AnimatedProperty::Opacity, {{0, 1}, {0.1f, 0.2f}, {0.2f, 1}})
        .Track("glow", AnimatedProperty::Scale, {{0, 1}, {0.2f, 2}})
        .Track("", AnimatedProperty::Sprite, {{0, 0, "wall"}, {0.1f, 0, "wall_lit"}});
    anim->AddState(clip);

    LogCapture log;
    // A missing state is logged and starts nothing, so the opacity checks below begin from an
    // untouched animator.
    anim->Play("lazerCross");
    EXPECT_TRUE(log.Contains("has no state lazerCross"));
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play("wallFlicker");
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0f);  // 0.05 s
    // At 0.05 s the opacity is halfway from 1 to 0.2, which is 0.6. The "wall_lit" key at 0.1 s
    // has not been reached, so the first sprite still shows.
    EXPECT_NEAR(sprite->Opacity(), 0.6f, 1e-3);
    EXPECT_EQ(sprite->sprite, "wall");
    // Thirty more frames add 0.5 s, well past the last key at 0.2 s, so the clip ends by itself.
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
    // Points are recorded at 0, 0.02 and so on up to 0.18 s. With 0.1 s kept, the cut falls at
    // 0.08 s, which is point 4; that one stays, leaving points 4 to 9.
    for (int i = 0; i < 10; ++i) trail->Record({float(i), 0}, i * 0.02);
    // Points older than 0.1 s are gone: the newest is at 0.18 s.
    EXPECT_EQ(trail->PointCount(), 6);
    EXPECT_EQ(trail->PointPosition(0), Vec2(4, 0));
    EXPECT_EQ(trail->PointPosition(5), Vec2(9, 0));
    // Hiding and showing must empty the trail, or a reused ball would draw a streak from where it
    // was last seen.
    ball->SetActive(false);
    ball->SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST(Visual, CloneOfAShownTemplateRegistersOnItsOwn) {
    Engine engine;
    GameObject* tmpl = GameObject::Create("square");
    tmpl->AddComponent<SpriteRenderer>();
    // The template is already counted here. The copy adds one, and hiding both takes away two,
    // which ends one below this number.
    size_t before = Visual::Visible().size();
    GameObject* copy = GameObject::Instantiate(*tmpl);
    EXPECT_EQ(Visual::Visible().size(), before + 1);
    copy->SetActive(false);
    tmpl->SetActive(false);
    EXPECT_EQ(Visual::Visible().size(), before - 1);
}

namespace {

// Remembers where each sprite was drawn, in order.
class SpriteLog : public NullRenderDevice {
public:
    SpriteLog() : NullRenderDevice(540, 960) {}
    void DrawSprite(TextureId texture, Rect source, Vec2 center, Vec2 size, float rotation,
                    Color tint) override {
        // The base call stays, so the null device still handles the sprite as it would without the
        // log.
        NullRenderDevice::DrawSprite(texture, source, center, size, rotation, tint);
        drawn.push_back({center, source});
    }
    struct Drawn {
        Vec2 center;
        Rect source;
    };
    std::vector<Drawn> drawn;
};

// Draw needs a text source, but these scenes hold no text, so a null image is enough.
class NoTexts : public TextRenderer {
public:
    const TextImage* Get(std::string_view, int, bool) override { return nullptr; }
};

}  // namespace

TEST(WorldRenderer, FollowsSortingChangesSkipsWhatShowsNothingAndSeesRenamedSprites) {
    Engine engine;
    Screen::width = 540;
    Screen::height = 960;
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 8;  // 60 px a unit
    SpriteLog device;
    SpriteAtlas atlas;
    atlas.Add("a", Image(8, 8, 0xffffffffu));
    atlas.Add("b", Image(16, 16, 0xffffffffu));
    ASSERT_TRUE(atlas.Build(device));
    // Gives each sprite its own x, which is how the drawn list is later matched to names.
    auto sprite = [](const char* name, float x, int order) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({x, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = "a";
        s->sortingOrder = order;
        return s;
    };
    SpriteRenderer* first = sprite("first", -1, 0);
    sprite("second", 0, 1);
    sprite("third", 1, 2);
    sprite("faded", 2, 3)->color.a = 0.001f;  // rounds to an alpha byte of 0
    sprite("away", 40, 4);                    // far off the screen
    WorldRenderer world;
    NoTexts text;
    auto xs = [&] {
        // Emptied before each draw, so the result describes one frame and not all frames so far.
        device.drawn.clear();
        world.Draw(device, atlas, text);
        std::vector<float> out;
        for (const auto& d : device.drawn) out.push_back(d.center.x);
        return out;
    };
    // At 60 pixels a unit, x of -1, 0 and 1 become 210, 270 and 330. "away" would land at 2670,
    // far beyond the width of 540, and "faded" has no visible alpha.
    EXPECT_EQ(xs(), (std::vector<float>{210, 270, 330}));
    first->sortingOrder = 9;  // nothing shown or hidden: the order must still follow
    EXPECT_EQ(xs(), (std::vector<float>{270, 330, 210}));
    // Image b is 16 wide and a is 8, so the source width shows which one was used. The renderer
    // has already drawn this sprite as "a", so a remembered lookup would give 8.
    first->sprite = "b";
    xs();
    EXPECT_EQ(device.drawn.back().source.w, 16) << "a renamed sprite is looked up again";
    atlas.Release();
}

// The order carried from frame to frame must be the order a full sort gives, whatever is
// shown, hidden, destroyed or re-sorted between frames.
TEST(WorldRenderer, CarriedOrderMatchesAFullSortThroughShowsHidesAndDestroys) {
    Engine engine;
    Screen::width = 540;
    Screen::height = 960;
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 8;
    SpriteLog device;
    SpriteAtlas atlas;
    atlas.Add("a", Image(8, 8, 0xffffffffu));
    ASSERT_TRUE(atlas.Build(device));
    WorldRenderer world;
    NoTexts text;
    std::vector<GameObject*> objects;
    // Only goes up, so an object made after a destroy never takes over the place of an earlier
    // one. Number 85 stands at x -3.5, y -5.9.
    int made = 0;
    auto make = [&] {
        GameObject* o = GameObject::Create("v" + std::to_string(made));
        // A place of its own, so the drawn centres tell the visuals apart.
        o->transform().SetPosition({-4 + (made % 80) * 0.1f, -6 + (made / 80) * 0.1f});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = "a";
        // Five orders shared by hundreds of visuals make ties common, so the tie-break by Sequence
        // is tested too.
        s->sortingOrder = made % 5;
        ++made;
        objects.push_back(o);
    };
    for (int i = 0; i < 200; ++i) make();
    // A fixed seed repeats the same changes on each run, so a failing frame number can be
    // reproduced.
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low 8 bits are dropped because in a generator of this kind, modulo 2^32, they repeat
        // after short cycles.
        return (seed >> 8) % n;
    };
    for (int frame = 0; frame < 120; ++frame) {
        for (int k = 0; k < 12; ++k) {
            GameObject* o = objects[next(uint32_t(objects.size()))];
            // Sorting orders change only on frames 9, 19, 29 and so on. The frames between have
            // nothing but shows, hides, creations and destroys, so the carried order must hold up
            // without a re-sort caused by a changed order.
            switch (next(frame % 10 == 9 ? 5 : 4)) {
                case 0:
                    o->SetActive(!o->ActiveSelf());
                    break;
                case 1:
                    o->SetActive(false);
                    o->SetActive(true);
                    break;  // off and on again
                case 2:
                    make();
                    break;
                case 3:
                    // Taken off the list first, so a later pick in the same frame cannot touch an
                    // object that is waiting to be destroyed.
                    std::erase(objects, o);
                    GameObject::Destroy(o);
                    break;
                case 4:
                    o->GetComponent<SpriteRenderer>()->sortingOrder = int(next(5));
                    break;
            }
        }
        engine.Frame(1.0f / 60);  // the destroyed ones go
        device.drawn.clear();
        world.Draw(device, atlas, text);
        // Read after the destroyed objects have gone, so it holds the same visuals the draw just
        // saw.
        std::vector<const Visual*> expected(Visual::Visible().begin(), Visual::Visible().end());
        std::sort(expected.begin(), expected.end(), [](const Visual* a, const Visual* b) {
            return a->sortingLayer != b->sortingLayer   ? a->sortingLayer < b->sortingLayer
                   : a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                        : a->Sequence() < b->Sequence();
        });
        // The sizes can match because each sprite made here is opaque and stands inside the view,
        // so the renderer skips none.
        ASSERT_EQ(device.drawn.size(), expected.size()) << "frame " << frame;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Vec2 at = camera->WorldToScreen(expected[i]->transform().Position().XY());
            ASSERT_EQ(device.drawn[i].center, at) << "frame " << frame << ", place " << i;
        }
    }
    atlas.Release();
}
