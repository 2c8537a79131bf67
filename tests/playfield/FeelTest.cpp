// The effects that give the board its feel: a break's burst in the piece's colour, the
// punch of a hit, the balls' trails. Each ends by itself and goes back where it came from,
// and none of them touches what the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/BallControll.h"
#include "playfield/BallTrail.h"
#include "playfield/BoardShake.h"
#include "playfield/BreakBurst.h"
#include "playfield/BrokenControl.h"
#include "playfield/Item.h"
#include "playfield/LessonHand.h"
#include "playfield/ObjectPooler.h"
#include "playfield/PlayColours.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace {

using platform::GameObject;

// One simulated frame. The tests turn a duration into frames with int(seconds / kFrame), which
// cuts off the fraction, so a loop that must run past an effect's end adds a few frames of its
// own.
constexpr float kFrame = 1.0f / 60;

class FeelTest : public playfield_test::PlayfieldFixture {
protected:
    // Square() gives its pieces stt 0, and a piece writes its state back into these lists at its
    // stt. The 81 entries, one for each cell of the first screen, make sure that index exists
    // before the first hit.
    void SetUp() override {
        PlayfieldFixture::SetUp();
        GameControll::keysDim.assign(81, 1);
        GameControll::valuesDim.assign(81, 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Places a numbered square without loading a level. Value and stt are set before
    // SetActive(true), so whatever runs on activation finds this piece's numbers and not those
    // left from its last use in the pool.
    Item* Square(int32_t value) {
        GameObject* square = pools->squarePooler->GetPooledObject();
        square->transform().SetPosition({0, 2, 0});
        auto* item = square->GetComponent<Item>();
        item->value = value;
        item->stt = 0;
        square->SetActive(true);
        return item;
    }
    // Reads the break effects now out of brokenPooler. An empty result means they are all back in
    // the pool. A member without the component is listed as null, which is why the caller checks
    // the pointer before using it.
    std::vector<BreakBurst*> Bursts() {
        std::vector<BreakBurst*> out;
        for (GameObject* member : Active(pools->brokenPooler.Get()))
            out.push_back(member->GetComponent<BreakBurst>());
        return out;
    }
};

}  // namespace

TEST_F(FeelTest, ABreakBurstsInThePiecesColourAndGoesBackToItsPool) {
    // 2 is green; one hit leaves 1, blue; the next breaks it, blue as the player last saw it.
    Item* item = Square(2);
    item->TakeDamage();
    ASSERT_TRUE(Bursts().empty()) << "a hit that leaves the piece standing throws nothing";
    item->TakeDamage();
    ASSERT_FALSE(item->gameObject().ActiveSelf());
    std::vector<BreakBurst*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    BreakBurst* burst = bursts[0];
    ASSERT_NE(burst, nullptr);
    // The index is the number the piece showed when it broke, not the one it started with: 2 goes
    // to 1 on the first hit, and the second hit breaks it while it still shows 1.
    const platform::Color shown = PlayColours::kPieces[1].fill;  // broken at 1: blue
    for (const auto& chip : burst->chips) {
        ASSERT_TRUE(chip);
        EXPECT_FLOAT_EQ(chip->color.r, shown.r);
        EXPECT_FLOAT_EQ(chip->color.b, shown.b);
        EXPECT_GT(chip->color.a, 0.9f);
    }
    EXPECT_FLOAT_EQ(burst->ring->color.g, shown.g) << "the ring takes the piece's colour";
    Frames(10);
    float spread = 0;
    // Local positions measure the flight from the effect's own centre, so where the piece stood
    // does not matter. The sum is divided by kChips below, so the limit of 0.3 holds for the
    // average chip and a single slow one does not fail the test.
    for (const auto& chip : burst->chips) spread += chip->transform().LocalPosition().XY().Length();
    EXPECT_GT(spread / BreakBurst::kChips, 0.3f) << "the chips fly out";

    // Ten frames have already run, so a full kSeconds more carries the burst past its end even
    // though the division rounds down.
    Frames(int(BreakBurst::kSeconds / kFrame));
    EXPECT_FALSE(burst->Running());
    for (const auto& chip : burst->chips) EXPECT_EQ(chip->color.a, 0) << "faded before the effect ends";
    // The burst ends before its object goes back: BrokenControl has its own time, and waiting that
    // long from here surely covers it.
    Frames(int(BrokenControl::kSeconds / kFrame));
    EXPECT_TRUE(Bursts().empty()) << "back in its pool";

    // Taken again, it starts over from the piece.
    Item* again = Square(1);
    again->TakeDamage();
    bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts[0]->Running());
    // No frame has run since the break, so the chips must be put back to the centre when the
    // effect is taken. If that waited for the first update, they would flash where the last burst
    // left them.
    for (const auto& chip : bursts[0]->chips)
        EXPECT_LT(chip->transform().LocalPosition().XY().Length(), 0.01f);
}

// A hit may change only the sprite's size. A collider that swelled with it would alter how balls
// bounce, so the box is compared after each frame and not just once the punch is over.
TEST_F(FeelTest, AHitPunchesThePictureAndNeverTheCollider) {
    Item* item = Square(5);
    auto* box = item->gameObject().GetComponent<platform::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const platform::Vec2 rest = item->sprite->size;
    const platform::Vec2 collider = box->Size();
    item->TakeDamage();
    float widest = rest.x;
    // Two frames more than the punch lasts: one for the fraction lost in the division, one for the
    // frame that notices the end and restores the size.
    for (int i = 0; i < int(Item::kPunchSeconds / kFrame) + 2; ++i) {
        Frames(1);
        widest = std::max(widest, item->sprite->size.x);
        EXPECT_EQ(box->Size(), collider);
        // A punch made by scaling the transform would take the collider along with the picture, so
        // the scale has to stay at 1 throughout.
        EXPECT_EQ(item->transform().LocalScale().x, 1.0f);
    }
    EXPECT_GT(widest, rest.x * 1.08f) << "it swells";
    // Compared without a tolerance: a size that came back only nearly right would drift a little
    // further with each hit.
    EXPECT_EQ(item->sprite->size, rest) << "and settles back exactly";
    EXPECT_EQ(item->text->text, "4");
}

TEST_F(FeelTest, TrailsGoToTheFirstBallsOutAndAllComeBack) {
    BallTrails* trails = BallTrails::Instance();
    ASSERT_NE(trails, nullptr);
    BallControll::direction = {0.3f, 1};
    std::vector<GameObject*> balls;
    // Asks for 30 more trails than exist. The surplus balls must simply fly without one, and no
    // new trail may be made for them.
    for (int i = 0; i < BallTrails::kTrails + 30; ++i) {
        GameObject* ball = pools->ballPooler->GetPooledObject();
        ball->transform().SetPosition({-4.0f + 0.05f * float(i), -4, 0});
        ball->SetActive(true);
        balls.push_back(ball);
    }
    // Checked before a frame has run, so trails are handed out as the balls become active.
    EXPECT_EQ(trails->InUse(), BallTrails::kTrails) << "no more than its number";
    Frames(2);
    // A trail follows its ball and lies behind it, against its flight.
    int shown = 0;
    // The holder may have children that are not trails, and a trail may be idle or not drawn yet.
    // These are skipped, and the count below makes sure that exactly kTrails were left to check.
    for (const auto& child : trails->gameObject().Children()) {
        auto* trail = child->GetComponent<BallTrail>();
        if (!trail || !child->ActiveSelf() || !trail->Shown()) continue;
        ++shown;
        const auto& dot = trail->dots[0];
        EXPECT_LT(dot->transform().LocalPosition().y, 0) << "behind a ball flying up";
    }
    EXPECT_EQ(shown, BallTrails::kTrails);

    const int made = trails->Made();
    pools->OffAllObject();
    Frames(1);
    EXPECT_EQ(trails->InUse(), 0) << "every trail back when the board is cleared";
    // The same balls are switched on again without going through the pool, so activation alone
    // must claim a trail. An unchanged Made() shows that the returned trails were taken and none
    // was built.
    for (GameObject* ball : balls) ball->SetActive(true);
    EXPECT_EQ(trails->Made(), made) << "the next volley reuses them";
    EXPECT_EQ(trails->InUse(), BallTrails::kTrails);
}

TEST_F(FeelTest, ABlastShowsItsReachShakesTheViewAndLeavesItsTriggerAlone) {
    GameObject* eye = GameObject::Create("Main Camera");
    auto* shake = eye->AddComponent<BoardShake>();
    eye->transform().SetPosition({0, 0, -10});
    struct Case {
        ObjectPooler* pool;
        const char* look;  // the child that shows the reach
    };
    // The three blasts draw their reach with differently named children, so the table carries the
    // name along with the pool.
    const Case cases[] = {{pools->effectBoomHorizontalPooler.Get(), "Look"},
                          {pools->effectBoomVerticalPooler.Get(), "Look"},
                          {pools->effectBoomSquarePooler.Get(), "Wave"}};
    for (const Case& c : cases) {
        GameObject* blast = Item::Spawn(c.pool, {0, 1, 0});
        ASSERT_NE(blast, nullptr);
        SCOPED_TRACE(blast->Name());
        auto* trigger = blast->GetComponent<platform::BoxCollider2D>();
        const platform::Vec2 reach = trigger->Size();
        GameObject* look = blast->FindChild(c.look);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(shake->Shaking());
        // Both flags gather over eight frames, because a shake may pass through its rest position
        // and a single frame could miss the movement.
        bool moved = false, changed = false;
        const platform::Vec3 startScale = look->transform().LocalScale();
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            moved = moved || eye->transform().Position().XY() != platform::Vec2{0, 0};
            changed = changed || look->transform().LocalScale() != startScale;
            // The trigger decides what the blast hits, so the drawing may grow while the trigger
            // and the blast's own scale stay fixed.
            EXPECT_EQ(trigger->Size(), reach);
            EXPECT_EQ(blast->transform().LocalScale(), (platform::Vec3{1, 1, 1}));
        }
        EXPECT_TRUE(moved) << "the view shakes";
        EXPECT_TRUE(changed) << "the reach is drawn moving";
        // With the eight above this makes 38 frames, about 0.63 seconds, by which time blast and
        // shake must both be over. The next case relies on it, as it starts with the same camera.
        Frames(30);
        EXPECT_FALSE(blast->ActiveSelf()) << "back in its pool";
        EXPECT_FALSE(shake->Shaking());
        EXPECT_EQ(eye->transform().Position(), (platform::Vec3{0, 0, -10})) << "and the view settles exactly";
    }
}

TEST_F(FeelTest, TheLessonHandPressesDragsAndLetsGoOverAndOver) {
    platform::UiNode canvas = platform::UiBuilder::MakeCanvas("Canvas");
    platform::UiNode node = platform::UiBuilder(*canvas.Object()).Image("Hand", "lesson_hand", 140, 180);
    // Switched off before the component is added, so that rect, image, press and drag are all in
    // place when the hand first becomes active.
    node.Active(false);
    auto* hand = node.Object()->AddComponent<LessonHand>();
    hand->rect = &node.Rect();
    hand->image = node.Get<platform::UiImage>();
    hand->press = {80, 400};
    hand->drag = {-200, 50};
    node.Active(true);
    float lowest = 1, farthest = 0, faintest = 1;
    bool pressedAtThePress = false;
    for (int i = 0; i < int(LessonHand::kLoopSeconds / kFrame); ++i) {
        Frames(1);
        const float scale = node.Object()->transform().LocalScale().x;
        const platform::Vec2 at = node.Rect().anchoredPosition;
        lowest = std::min(lowest, scale);
        farthest = std::max(farthest, (at - hand->press).Length());
        faintest = std::min(faintest, hand->image->color.a);
        // Both conditions must hold in the same frame: shrunk below 0.9 and within one unit of the
        // press point. A hand that pressed only after it had begun to move would not pass.
        pressedAtThePress = pressedAtThePress || (scale < 0.9f && (at - hand->press).Length() < 1);
    }
    EXPECT_TRUE(pressedAtThePress) << "the finger goes down where the drag starts";
    // The drag of (-200, 50) is about 206 long, so the farthest point may lie between about 175
    // and 237.
    EXPECT_NEAR(farthest, hand->drag.Length(), 31) << "and drags the whole way";
    EXPECT_LT(faintest, 0.05f) << "and lets go, fading, before it comes again";
    // The loop above may stop just short of a full round because of the rounding. Three more
    // frames, 0.05 seconds, carry the hand over the end, where the loop time must start again near
    // zero.
    Frames(3);
    EXPECT_LT(hand->LoopTime(), 0.1f) << "a loop: round again";
}

TEST_F(FeelTest, TheBoardsEffectsAreWorldVisualsDrawnUnderEveryPanel) {
    // The world is drawn before any canvas, so an effect that is no UI object can never
    // cover a panel; the level-end confetti lives on the level-end card itself.
    const ObjectPooler* effectPools[] = {pools->brokenPooler.Get(),
                                         pools->effectBoomHorizontalPooler.Get(),
                                         pools->effectBoomVerticalPooler.Get(),
                                         pools->effectBoomSquarePooler.Get(),
                                         pools->effectLazerHorizontalPooler.Get(),
                                         pools->effectLazerVerticalPooler.Get(),
                                         pools->effectTouchSquarePooler.Get()};
    std::vector<const GameObject*> effects;
    for (const ObjectPooler* pool : effectPools) {
        ASSERT_NE(pool, nullptr);
        ASSERT_FALSE(pool->PooledObjects.empty());
        effects.push_back(pool->PooledObjects[0].Get());
    }
    BallControll::direction = {0, 1};
    GameObject* ball = pools->ballPooler->GetPooledObject();
    ball->SetActive(true);
    ASSERT_NE(BallTrails::Instance(), nullptr);
    ASSERT_GT(BallTrails::Instance()->InUse(), 0);
    for (const auto& child : BallTrails::Instance()->gameObject().Children())
        if (child->GetComponent<BallTrail>()) effects.push_back(child.get());
    std::vector<platform::SpriteRenderer*> sprites;
    for (const GameObject* effect : effects) {
        SCOPED_TRACE(effect->Name());
        // Goes up through all the parents, because a canvas anywhere above would make the effect
        // part of the UI even if its own object has no UI component.
        for (const GameObject* at = effect; at; at = at->Parent()) {
            EXPECT_EQ(at->GetComponent<platform::RectTransform>(), nullptr);
            EXPECT_EQ(at->GetComponent<platform::Canvas>(), nullptr);
        }
        sprites.clear();
        // The list holds const pointers but the search is not const. The cast only lets the search
        // run; nothing is changed.
        const_cast<GameObject*>(effect)->GetComponentsInChildren<platform::SpriteRenderer>(sprites, true);
        EXPECT_FALSE(sprites.empty()) << "drawn by the world";
    }
}
