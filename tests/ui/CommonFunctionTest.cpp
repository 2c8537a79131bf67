/*
 * Exercises the helpers in CommonFunction in two groups. The text helpers are pure: lists are
 * written with a separator after each element and read back as strings or numbers, where one bad
 * number fails the whole list. The object helpers need a live engine, and the tests create one
 * before making objects to copy, switch, clear of trails or hit with the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/input/Input.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/UiBuilder.h"
#include "ui/CommonFunction.h"

using platform::GameObject;
using platform::Vec3;
using Strings = std::vector<std::string>;

// The separator closes an element rather than standing between two, so {4, 5} ends in a comma and
// an empty list gives no separator at all.
TEST(CommonFunction, ListToStringEndsEveryElementWithTheSeparator) {
    EXPECT_EQ(CommonFunction::ListToString({4, 5}, ','), "4,5,");
    EXPECT_EQ(CommonFunction::ListToString({-12, 0, 7}, ';'), "-12;0;7;");
    EXPECT_EQ(CommonFunction::ListToString({}, ','), "");
}

// This is what lets the written form be read back: "1,2,3," and "1,2,3" give the same pieces. Only
// one empty piece is dropped at the end, so ",," still leaves two.
TEST(CommonFunction, ToStringListDropsOnlyAnEmptyLastPiece) {
    struct Case {
        const char* text;
        Strings pieces;
    };
    const Case cases[] = {
        {"1,2,3,", {"1", "2", "3"}},
        {"1,2,3", {"1", "2", "3"}},
        {"1,,2", {"1", "", "2"}},
        {",x", {"", "x"}},
        {",", {""}},
        {",,", {"", ""}},
        {"", {}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunction::ToStringList(c.text, ','), c.pieces) << c.text;
}

TEST(CommonFunction, ToIntListSkipsEmptyPiecesAndUndoesListToString) {
    // Unlike ToStringList, the number readers also skip an empty piece in the middle.
    EXPECT_EQ(CommonFunction::ToIntList("4,,5,", ','), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(CommonFunction::ToIntList("", ','), std::vector<int32_t>{});
    // Both ends of the 32-bit range are accepted, as are blanks around a number and a leading
    // plus.
    EXPECT_EQ(CommonFunction::ToIntList("2147483647|-2147483648| 3 |+8", '|'),
              (std::vector<int32_t>{2147483647, -2147483648, 3, 8}));
    EXPECT_EQ(CommonFunction::ToUintList("4294967295,0,", ','), (std::vector<uint32_t>{4294967295u, 0}));

    const std::vector<int> levels{12, -3, 0, 40};
    std::optional<std::vector<int32_t>> back =
        CommonFunction::ToIntList(CommonFunction::ListToString(levels, ','), ',');
    // The result is optional and is read below, so a failed parse has to end the test here.
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<int>(back->begin(), back->end()), levels);
}

TEST(CommonFunction, PieceThatIsNotANumberFailsTheWholeListWithALogLine) {
    // The texts fail for different reasons: letters, a fraction, one past either limit, two
    // numbers in one piece, a double sign, and a piece holding just a blank, which does not count
    // as empty and is not skipped.
    const char* badInts[] = {"4,x,5", "1.5", "2147483648", "-2147483649", "7 7", "--1", " ,1"};
    for (const char* text : badInts) {
        // A new capture for each text starts the count at zero, so exactly one line per failed
        // list is checked.
        platform::LogCapture log;
        EXPECT_FALSE(CommonFunction::ToIntList(text, ',')) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
    // The unsigned reader refuses any minus sign, even on zero, and a good first piece does not
    // save the list.
    const char* badUints[] = {"-1", "4294967296", "1,-0"};
    for (const char* text : badUints) {
        platform::LogCapture log;
        EXPECT_FALSE(CommonFunction::ToUintList(text, ',')) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
}

TEST(CommonFunction, InstantiateUnderAParentTakesItsLayerAndSitsAtItsOrigin) {
    platform::Engine engine;
    GameObject* templ = GameObject::Create("RewardIcon");
    templ->SetLayer(9);
    templ->transform().SetLocalPosition({3, 4});
    templ->transform().SetLocalRotation(30);
    templ->transform().SetLocalScale({2, 2, 1});
    GameObject::Create("Label", templ);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetLayer(5);
    // The canvas is moved and scaled so that a copy placed in world coordinates would not end up
    // with the local values expected below.
    canvas->transform().SetLocalPosition({-1, 1});
    canvas->transform().SetLocalScale({0.5f, 0.5f, 1});

    GameObject* copy = CommonFunction::InstantiateGameObject(templ, &canvas->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templ);
    EXPECT_EQ(copy->Parent(), canvas);
    EXPECT_EQ(copy->Layer(), 5);
    // Position and rotation are reset from (3, 4) and 30 degrees, but the template's scale of 2 is
    // kept as the local scale and not adjusted for the canvas's 0.5.
    EXPECT_EQ(copy->transform().LocalPosition(), Vec3(0, 0));
    EXPECT_EQ(copy->transform().LocalRotation(), 0);
    EXPECT_EQ(copy->transform().LocalScale(), Vec3(2, 2, 1));
    // Children are copied along with the template, which itself stays without a parent.
    EXPECT_NE(copy->FindChild("Label"), nullptr);
    EXPECT_EQ(templ->Parent(), nullptr);
}

TEST(CommonFunction, InstantiateWithoutParentKeepsTheCopyAsMadeAndWithoutTemplateGivesNone) {
    platform::Engine engine;
    GameObject* templ = GameObject::Create("Bubble");
    templ->SetLayer(9);
    templ->transform().SetLocalPosition({3, 4});

    GameObject* copy = CommonFunction::InstantiateGameObject(templ, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    // With no parent there is no layer to take over and no origin to go to, so the template's 9
    // and (3, 4) remain.
    EXPECT_EQ(copy->Layer(), 9);
    EXPECT_EQ(copy->transform().Position(), Vec3(3, 4));

    // A missing template gives null even when a parent is passed.
    EXPECT_EQ(CommonFunction::InstantiateGameObject(nullptr, &templ->transform()), nullptr);
}

TEST(CommonFunction, UiSwitchesAndTrails) {
    platform::Engine engine;
    platform::GameObject* panel = platform::GameObject::Create("Panel");
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    // Visibility and both input flags switch together, so a hidden group cannot go on catching
    // touches.
    CommonFunction::SetCanvasGroupEnable(group, false);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    CommonFunction::SetCanvasGroupEnable(group, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);

    platform::GameObject* ball = platform::GameObject::Create("ball");
    auto* own = ball->AddComponent<platform::TrailRenderer>();
    auto* flame = platform::GameObject::Create("effect", ball)->AddComponent<platform::TrailRenderer>();
    // Both trails get two points first, so the zero counts below come from the clearing.
    own->Record({0, 0}, 0.0);
    own->Record({1, 0}, 0.01);
    flame->Record({0, 0}, 0.0);
    flame->Record({0, 1}, 0.01);
    // Only the ball's transform is passed, yet the trail on its child has to be emptied as well.
    CommonFunction::ClearTrailEffect(&ball->transform());
    EXPECT_EQ(own->PointCount(), 0);
    EXPECT_EQ(flame->PointCount(), 0);

    // A panel over the lower half of the screen: the pointer is over UI only there.
    platform::Screen::width = 540;
    platform::Screen::height = 960;
    platform::GameObject* canvas = platform::UiBuilder::MakeCanvas("Canvas").Object();
    platform::UiBuilder(*canvas).Panel("Bottom", platform::Color::Rgb(0x202020)).Stretch(0, 0, 0, 960);
    // Pointer y grows downwards: 900 of 960 lies in the lower half, on the panel, and 100 lies
    // above it, where the bare canvas does not count as UI.
    platform::Input().position = {270, 900};
    EXPECT_TRUE(CommonFunction::IsTouchedGUIObjects());
    platform::Input().position = {270, 100};
    EXPECT_FALSE(CommonFunction::IsTouchedGUIObjects());
}
