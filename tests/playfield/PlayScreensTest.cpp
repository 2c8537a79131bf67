// How the play screen reads: every number the player reads has a contrast of at least
// 4.5 : 1 against what is behind it, and the level-end and revive screens keep their
// parts apart: banner words for the result, buttons that never overlap, all on the card,
// the card clear of the bottom band, the countdown's ring, face and seconds on one centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "playfield/BallControll.h"
#include "playfield/ControlEndgame.h"
#include "playfield/Item.h"
#include "playfield/PlayColours.h"
#include "playfield/PlayHud.h"
#include "playfield/scene/PlayScene.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;

// Relative luminance and contrast ratio of two opaque colours, as accessibility
// guidelines define them.
double Luminance(Color c) {
    // Converts a gamma-encoded channel to linear light: a plain division up to 0.03928, a power
    // curve above it. For example 0.5 gives (0.555 / 1.055)^2.4, about 0.214, so mid grey carries
    // far less than half the light.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0. Alpha is not read, hence the need for
    // opaque colours.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// The argument order does not matter, because the lighter colour is swapped to the top. White on
// black gives 1.05 / 0.05 = 21 and two equal colours give 1; the 0.05 also keeps the divisor above
// zero for black.
double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

TEST(ReadableNumbers, TheHudsNumbersReadOnWhatIsBehindThem) {
    const struct {
        const char* what;
        Color number, behind;
    } pairs[] = {
        {"ball count on the board", PlayColours::kBallCount, PlayColours::kBackground},
        {"score", PlayColours::kScore, PlayColours::kBackground},
        {"star thresholds", PlayColours::kLabel, PlayColours::kBackground},
        {"speed-up factor", PlayColours::kHighlight, PlayColours::kBackground},
        {"prop count on its badge", PlayColours::kPropCount, PlayColours::kBadge},
        {"revive countdown on its face", PlayColours::kCountdownDigit, PlayColours::kCountdownFace},
        {"level on the level-end card", PlayColours::kCardText, PlayColours::kCard},
        {"uses left on the level-end card", PlayColours::kLabel, PlayColours::kCard},
    };
    // EXPECT rather than ASSERT, so a single run reports all failing pairs by their labels.
    for (const auto& p : pairs) EXPECT_GE(Contrast(p.number, p.behind), 4.5) << p.what;
}

class PlayScreensTest : public playfield_test::PlayfieldFixture {
protected:
    // The base SetUp creates the controller that Build works on, so it has to run first. The panel
    // is fetched after Build because the base fixture does not assign it.
    void SetUp() override {
        PlayfieldFixture::SetUp();
        PlayHud::Build(*controller);
        end = controller->panelEndgame.Get();
    }
    // A missing child fails the test by name and yields a default Rect, so the remaining checks
    // still run instead of reading through a null pointer.
    Rect ScreenRect(GameObject* parent, const char* name) const {
        GameObject* o = parent->FindChild(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<platform::RectTransform>()->ScreenRect() : Rect{};
    }
    // Strict comparisons let parts share an edge: spans 0 to 10 and 10 to 20 do not overlap, since
    // 10 < 10 is false.
    static bool Overlap(Rect a, Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Inclusive, unlike Overlap: a part flush with the outer edge still counts as inside.
    static bool Inside(Rect inner, Rect outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    GameObject* end = nullptr;
};

}  // namespace

TEST_F(PlayScreensTest, ANumberOnAPieceTakesTheNumberColourOfItsFill) {
    GameObject* square = GameObject::Create("square");
    auto* item = square->AddComponent<Item>();
    item->text = square->AddComponent<platform::TextMesh>();
    // Two full rounds of the eight fills: 8 and 16 both land on index 0, 9 on index 1 again. One
    // item is reused throughout, so SetColor must also replace the colour left by the previous
    // value.
    for (int32_t value = 1; value <= 16; ++value) {
        item->value = value;
        item->SetColor();
        EXPECT_EQ(item->text->color, PlayColours::kPieces[value % 8].digit) << value;
    }
}

TEST_F(PlayScreensTest, EachLevelEndLayoutKeepsItsPartsApartOnTheCardAboveTheBottomBand) {
    const struct {
        bool win;
        int star;
        const char* banner;
    } cases[] = {{true, 3, "恭喜过关！"}, {true, 1, "恭喜过关！"}, {false, 0, "挑战失败"}};
    const char* parts[] = {"ImgStatus",  "TxtStage",        "Star1",           "Star2",
                           "Star3",      "ButNext",         "ButFullstarNext", "ButReplay",
                           "ButAllstar", "FullofstarCount", "ButClose"};
    const Rect band = ScreenRect(controller->groupShootBall.Get(), "PropBomb");
    const Rect slider = ScreenRect(controller->groupShootBall.Get(), "Slider");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner + std::to_string(c.star));
        // The result is set before the panel is switched on, so the panel never runs a frame with
        // the previous case's stars or outcome. Switching it off at the end of the loop makes the
        // next case go through activation again.
        controller->star = c.star;
        ControlEndgame::win = c.win;
        end->SetActive(true);
        // Gives the panel one frame to settle before its text and rectangles are read.
        engine.Frame(0.02f);
        EXPECT_EQ(end->FindChild("ImgStatus/Text")->GetComponent<platform::Text>()->text, c.banner);
        const Rect card = ScreenRect(end, "Card");
        std::vector<std::pair<std::string, Rect>> shown;
        for (const char* part : parts) {
            // Which parts are on depends on the result, so hidden ones are left out; their
            // rectangles may coincide with visible ones without harm.
            GameObject* o = end->FindChild(part);
            if (o && o->ActiveSelf()) shown.push_back({part, ScreenRect(end, part)});
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // The banner overhangs the card's top edge by design; the rest sits on it.
            if (shown[i].first != "ImgStatus") {
                EXPECT_TRUE(Inside(shown[i].second, card)) << shown[i].first;
            }
            // Starting at i + 1 compares each pair once and keeps a part from being compared with
            // itself.
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                    << shown[i].first << " / " << shown[j].first;
        }
        // Screen y grows downwards here, so y + h is the card's lower edge and a smaller value
        // means higher up.
        EXPECT_LT(card.y + card.h, slider.y) << "the card ends above the slider";
        EXPECT_LT(card.y + card.h, band.y);
        end->SetActive(false);
    }
}

TEST_F(PlayScreensTest, TheReviveCountdownsRingFaceAndSecondsShareOneCentre) {
    GameObject* revive = controller->panelContinue.Get();
    revive->SetActive(true);
    const auto centre = [](Rect r) { return platform::Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
    const auto ring = centre(ScreenRect(revive, "ImgTimeRun"));
    for (const char* part : {"Face", "CountTime"}) {
        const auto at = centre(ScreenRect(revive, part));
        // Half a unit of slack absorbs rounding: with the ring at 360, a face at 360.4 passes and
        // one at 360.6 fails.
        EXPECT_NEAR(at.x, ring.x, 0.5f) << part;
        EXPECT_NEAR(at.y, ring.y, 0.5f) << part;
    }
}

TEST_F(PlayScreensTest, NoBombMarkIsDrawnOverTheNumberOfItsSquare) {
    // The number's box: up to three digits of a 0.4-high bold text around the centre.
    const Rect number{-0.3f, -0.2f, 0.6f, 0.4f};
    GameObject* bombs[] = {pools->squareHorizontalBomPrefab.Get(), pools->squareVerticalBomPrefab.Get(),
                           pools->squareCrossBomPrefab.Get(), pools->squareSquareBomPrefab.Get()};
    for (GameObject* bomb : bombs) {
        ASSERT_NE(bomb, nullptr);
        int marks = 0;
        for (const auto& child : bomb->Children()) {
            auto* sprite = child->GetComponent<platform::SpriteRenderer>();
            if (!sprite) continue;
            ++marks;
            // The local position is measured from the bomb's centre, as the number's box is, so
            // the two compare directly. It marks the sprite's middle; half the size comes off to
            // reach the corner. A 0.2 wide mark at x = 0.4 starts at 0.3 and just touches the box.
            const platform::Vec3 at = child->transform().LocalPosition();
            const Rect drawn{at.x - sprite->size.x / 2, at.y - sprite->size.y / 2, sprite->size.x,
                             sprite->size.y};
            EXPECT_FALSE(Overlap(drawn, number)) << bomb->Name() << "/" << child->Name();
        }
        // Without this, a bomb with no sprite children would pass the overlap check unexamined.
        EXPECT_GT(marks, 0) << bomb->Name() << " shows what kind of bomb it is";
    }
}

namespace {

// The whole play scene, built as the game builds it.
class PlaySceneTest : public reward_test::ServiceFixture {
protected:
    // The level number has to be in place before the content is built, since the scene's
    // controller takes its level from it.
    void SetUp() override {
        ServiceFixture::SetUp();
        GameControll::levelPlaying = 999;  // no such level: an empty board
        PlayScene::BuildContent(*engine.ActiveScene());
    }
    platform::PhysicsWorld physics{engine};
};

}  // namespace

TEST_F(PlaySceneTest, TheBallCountStandsBesideItsBallClearOfTheBottomLineOnEitherSide) {
    GameControll* controller = GameControll::instane.Get();
    ASSERT_NE(controller, nullptr);
    GameObject* bottom = GameObject::Find("Bottom");
    ASSERT_NE(bottom, nullptr);
    const auto* line = bottom->GetComponent<platform::SpriteRenderer>();
    // The position is the line's middle, so half its height leads to the upper edge.
    const float lineTop = bottom->transform().Position().y + line->size.y / 2;
    for (float x : {0.0f, -4.5f, 4.5f}) {
        SCOPED_TRACE(x);
        controller->SetPosBallFirst({x, BallControll::kLaunchY});
        platform::TextMesh* count = controller->txtSllBallEnd.Get();
        const platform::Vec3 at = count->transform().Position();
        EXPECT_GT(at.y - count->characterHeight / 2, lineTop) << "the bottom line passes under the count";
        EXPECT_GE(count->characterHeight, 0.4f) << "as large as the numbers on the pieces";
        // It stands on the side away from the nearer wall, so it never runs into one.
        const bool left = count->anchor == platform::TextAnchor::Right;
        // A right-anchored text ends at its position and extends leftwards. The two checks belong
        // together: past the flip point the count must be anchored right and placed left of the
        // ball, otherwise anchored left and placed right of it.
        EXPECT_EQ(left, x > GameControll::kBallCountFlipX);
        EXPECT_EQ(at.x > x, !left);
    }
}
