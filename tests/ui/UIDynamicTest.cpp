#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/UiBuilder.h"
#include "ui/Scheduler.h"
#include "ui/UIDynamic.h"
#include "ui/UIDynamicAnim.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 800 x 1000 scroll view on a 1080 x 1920 canvas (the layout's own size, one unit a
// pixel), with a grid whose template is a 100 x 50 rectangle pinned to the content's
// top-left corner. Cells 100 x 50 without gaps unless a test says otherwise.
class UIDynamicTest : public ::testing::Test {
protected:
    UIDynamicTest() : savedWidth_(Screen::width), savedHeight_(Screen::height) {
        Screen::width = 1080;
        Screen::height = 1920;
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas").Object();
        UiNode view = UiBuilder(*canvas).ScrollView("List", 800, 1000);
        scroll = view.Get<ScrollRect>();
        scroll->inertia = false;
        UiNode item = view.Inside().Rect("Item", 100, 50).Anchor(0, 1).Active(false);
        grid = view.Object()->AddComponent<UIDynamic>();
        grid->scrollRect = scroll;
        grid->content = scroll->content;
        grid->goItemPrefab = item.Object();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->maxPerLine = 2;
        grid->viewCount = 3;
        grid->UpdateItem = [this](GameObject*, int index) { filled.push_back(index); };
        grid->CollectItem = [this](GameObject* object, int index) {
            collected.push_back(index);
            collectedNames.push_back(object->Name());
        };
    }
    ~UIDynamicTest() override {
        Screen::width = savedWidth_;
        Screen::height = savedHeight_;
    }

    // The data indexes in use, sorted, checked against the item names and positions.
    std::vector<int> Shown() const {
        std::set<int> seen;
        for (const auto& ref : grid->useList()) {
            UIDynamicItem* item = ref.Get();
            EXPECT_TRUE(item);
            if (!item) continue;
            char name[8];
            std::snprintf(name, sizeof name, "%05d", item->DataIndex);
            EXPECT_EQ(item->gameObject().Name(), name);
            EXPECT_TRUE(item->gameObject().ActiveSelf());
            Vec2 at = item->gameObject().GetComponent<RectTransform>()->anchoredPosition;
            EXPECT_EQ(at.x, grid->Position(item->DataIndex).x);
            EXPECT_EQ(at.y, grid->Position(item->DataIndex).y);
            seen.insert(item->DataIndex);
        }
        return {seen.begin(), seen.end()};
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i < to; ++i) r.push_back(i);
        return r;
    }
    void Frame() { engine.Frame(kFrame); }

    Engine engine;
    ScrollRect* scroll = nullptr;
    UIDynamic* grid = nullptr;
    std::vector<int> filled, collected;
    std::vector<std::string> collectedNames;

private:
    int savedWidth_, savedHeight_;
};

}  // namespace

TEST_F(UIDynamicTest, PositionsFollowTheArrangement) {
    struct Case {
        UIDynamic::Arrangement arrangement;
        int perLine;
        float widthSpace, heightSpace;
        int index;
        Vec2 expected;
    };
    using A = UIDynamic::Arrangement;
    const Case cases[] = {
        {A::Vertical, 2, 0, 0, 5, {100, -100}},
        {A::Vertical, 2, 0, 0, 0, {0, 0}},
        {A::Vertical, 5, 10, 20, 7, {220, -70}},
        {A::Horizontal, 2, 0, 0, 5, {200, -50}},
        {A::Horizontal, 3, 10, 20, 4, {110, -70}},
        // Index -1 (where the template waits): one cell left of the first on a line of
        // several, one line above it on a line of one.
        {A::Vertical, 2, 0, 0, -1, {-100, 0}},
        {A::Vertical, 1, 0, 0, -1, {0, 50}},
    };
    for (const Case& c : cases) {
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.perLine;
        grid->widthSpace = c.widthSpace;
        grid->hegithSpace = c.heightSpace;
        Vec2 at = grid->Position(c.index);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << "index " << c.index << " per line " << c.perLine;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << "index " << c.index << " per line " << c.perLine;
    }
    grid->widthSpace = 10;
    grid->hegithSpace = 20;
    EXPECT_FLOAT_EQ(grid->ParkingPosition().x, -110);
    EXPECT_FLOAT_EQ(grid->ParkingPosition().y, 70);
}

TEST_F(UIDynamicTest, InitBuildsOnlyTheLinesInViewAndSizesTheContent) {
    grid->Init(2000);  // 1000 lines of 50: 50000 units of content
    EXPECT_EQ(Shown(), Range(0, 6));
    EXPECT_EQ(filled, Range(0, 6));
    EXPECT_EQ(grid->CreatedCount(), 6);
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta.y, 50000);
    EXPECT_FLOAT_EQ(grid->MaxAnchorPos(), 49000);
    EXPECT_EQ(grid->GetCurScrollPerLineIndex(), 0);

    // Gaps between lines but none after the last.
    grid->hegithSpace = 10;
    grid->Init(5);
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta.y, 3 * 50 + 2 * 10);
    EXPECT_FLOAT_EQ(grid->MaxAnchorPos(), 0);
}

TEST_F(UIDynamicTest, InitWithZeroCollectsEverythingAndALaterInitReusesTheItems) {
    grid->Init(10);
    ASSERT_EQ(grid->CreatedCount(), 6);
    grid->Init(0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(collected, std::vector<int>(6, -1));  // the collect callback always gets -1
    EXPECT_EQ(collectedNames, std::vector<std::string>(6, "collectItem"));
    EXPECT_EQ(grid->IdleCount(), 6u);
    for (const auto& child : scroll->content->gameObject().Children()) {
        if (child->Name() == "Item") continue;
        EXPECT_EQ(child->Name(), "collectItem");
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->anchoredPosition.x, -100);
        EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->anchoredPosition.y, 50);
    }

    grid->Init(3);
    EXPECT_EQ(Shown(), Range(0, 3));
    EXPECT_EQ(grid->CreatedCount(), 6);  // nothing new made
    EXPECT_EQ(grid->IdleCount(), 3u);
}

TEST_F(UIDynamicTest, ScrollingRefillsOnlyWhenAlineBoundaryIsCrossed) {
    grid->Init(100);
    filled.clear();
    scroll->SetScrollOffset(30);  // less than one line
    EXPECT_TRUE(filled.empty());
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(Shown(), Range(0, 6));

    scroll->SetScrollOffset(60);  // line 1 is now the first
    EXPECT_EQ(grid->curScrollPerLineIndex, 1);
    EXPECT_EQ(collected.size(), 2u);  // line 0 left
    EXPECT_EQ(filled, Range(6, 8));   // line 3 entered
    EXPECT_EQ(Shown(), Range(2, 8));

    // All the way down and back up: the same six objects serve every line.
    for (float offset = 0; offset <= 2500; offset += 37) scroll->SetScrollOffset(offset);
    scroll->SetScrollOffset(5000);
    EXPECT_EQ(grid->curScrollPerLineIndex, 30);  // (2500 - 1000) / 50
    EXPECT_EQ(Shown(), Range(60, 66));
    scroll->SetScrollOffset(0);
    EXPECT_EQ(Shown(), Range(0, 6));
    EXPECT_EQ(grid->CreatedCount(), 6);
}

TEST_F(UIDynamicTest, LinesNearTheEndShowOnlyTheDataThatExists) {
    grid->Init(61);  // 31 lines, the last with one item
    scroll->SetScrollOffset(5000);
    EXPECT_EQ(grid->curScrollPerLineIndex, 11);  // (1550 - 1000) / 50
    EXPECT_EQ(Shown(), Range(22, 28));
    grid->viewCount = 25;
    grid->Init(61);
    EXPECT_EQ(Shown(), Range(22, 61));
}

TEST_F(UIDynamicTest, ShrinkingWhileScrolledNearTheEndPullsTheOffsetBackAndRefills) {
    grid->Init(100);  // 50 lines: 2500 high, 1500 to scroll
    scroll->SetScrollOffset(1500);
    ASSERT_EQ(grid->curScrollPerLineIndex, 30);
    filled.clear();

    grid->Init(50);  // 25 lines: 1250 high, 250 to scroll
    EXPECT_FLOAT_EQ(grid->MaxAnchorPos(), 250);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 250);
    EXPECT_EQ(grid->curScrollPerLineIndex, 5);
    EXPECT_EQ(Shown(), Range(10, 16));
    EXPECT_EQ(filled, Range(10, 16));

    // Growing keeps the line and refills what is shown (the data may have changed).
    filled.clear();
    grid->Init(80);
    EXPECT_EQ(grid->curScrollPerLineIndex, 5);
    EXPECT_EQ(filled, Range(10, 16));
}

TEST_F(UIDynamicTest, MissingReferencesAreReportedAndALaterInitWorks) {
    struct Case {
        int missing;  // 0 scroll view, 1 content, 2 template
        const char* line;
    };
    const Case cases[] = {
        {0, "动态容器UIDynamic:ScrollRect == null"},
        {1, "动态容器UIDynamic:content == null"},
        {2, "动态容器UIDynamic:goItemPrefab == null"},
    };
    const auto savedContent = grid->content;
    const auto savedPrefab = grid->goItemPrefab;
    for (const Case& c : cases) {
        grid->scrollRect = c.missing == 0 ? nullptr : scroll;
        grid->content = c.missing == 1 ? nullptr : savedContent;
        grid->goItemPrefab = c.missing == 2 ? nullptr : savedPrefab;
        LogCapture log;
        grid->Init(10);
        EXPECT_TRUE(log.Contains(
            "异常:请检测<List>对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值...."));
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(log.ErrorCount(), 2);
        EXPECT_TRUE(grid->useList().empty());
    }
    grid->scrollRect = scroll;
    grid->content = savedContent;
    grid->goItemPrefab = savedPrefab;
    grid->Init(10);
    EXPECT_EQ(Shown(), Range(0, 6));
}

TEST_F(UIDynamicTest, JumpToIndexCentresTheLine) {
    grid->Init(200);        // 100 lines: 5000 high, 4000 to scroll
    grid->JumpToIndex(81);  // line 40: its middle is 2025 down; centred the offset is 1525
    EXPECT_NEAR(scroll->ScrollOffset(), 1525, 0.5f);
    EXPECT_EQ(grid->curScrollPerLineIndex, 30);
    EXPECT_EQ(Shown(), Range(60, 66));
    grid->JumpToIndex(0);  // would be above the top: clamped
    EXPECT_NEAR(scroll->ScrollOffset(), 0, 0.5f);
    grid->Init(4);  // nothing to scroll: stays at the top, no division by zero
    grid->JumpToIndex(3);
    EXPECT_NEAR(scroll->ScrollOffset(), 0, 0.5f);
}

TEST_F(UIDynamicTest, SmoothScrollBringsTheIndexIntoViewThenHandsItsItem) {
    grid->viewCount = 22;  // the view shows 20 lines
    grid->Init(200);
    std::vector<std::string> handed;
    auto record = [&handed](GameObject* item) { handed.push_back(item->Name()); };

    // Below the view: its line comes to the bottom edge. Line 50 ends at 2550.
    grid->SetIndexInSightSmoothly(100, 0.5f, record);
    ASSERT_TRUE(grid->gameObject().GetComponent<UIDynamicAnim>());
    for (int i = 0; i < 40; ++i) {
        Frame();
        Tweens().Update(kFrame);
        Scheduler::Instance().Update();
    }
    EXPECT_NEAR(scroll->ScrollOffset(), 1550, 0.5f);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], "00100");

    // Above the view: its line comes to the top edge.
    grid->SetIndexInSightSmoothly(20, 0.25f, record);
    for (int i = 0; i < 30; ++i) {
        Frame();
        Tweens().Update(kFrame);
        Scheduler::Instance().Update();
    }
    EXPECT_NEAR(scroll->ScrollOffset(), 500, 0.5f);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1], "00020");

    // Already in view: no scrolling, but the call-back still comes.
    grid->SetIndexInSightSmoothly(30, 0.1f, record);
    for (int i = 0; i < 10; ++i) {
        Frame();
        Tweens().Update(kFrame);
        Scheduler::Instance().Update();
    }
    EXPECT_NEAR(scroll->ScrollOffset(), 500, 0.5f);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2], "00030");
}

TEST_F(UIDynamicTest, SwitchingTheSmoothScrollOffDropsItsPendingCallback) {
    grid->Init(20);
    int calls = 0;
    grid->SetIndexInSightSmoothly(3, 0.1f, [&calls](GameObject*) { ++calls; });
    grid->gameObject().GetComponent<UIDynamicAnim>()->SetEnabled(false);
    for (int i = 0; i < 20; ++i) {
        Frame();
        Scheduler::Instance().Update();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(UIDynamicTest, HorizontalGridScrollsLeftwardWithinItsRange) {
    grid->arrangement = UIDynamic::Arrangement::Horizontal;
    grid->maxPerLine = 4;  // four to a column
    grid->viewCount = 10;
    grid->Init(400);  // 100 columns of 100: 10000 wide, view 800
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta.x, 10000);
    EXPECT_FLOAT_EQ(grid->MaxAnchorPos(), -9200);
    EXPECT_EQ(Shown(), Range(0, 40));
    grid->JumpToIndex(200);  // column 50, centred: its middle 5050 at the view's 400
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -4650);
    EXPECT_EQ(grid->GetCurScrollPerLineIndex(), 46);
    EXPECT_EQ(Shown(), Range(184, 224));
    EXPECT_EQ(grid->CreatedCount(), 40);
}

TEST_F(UIDynamicTest, SortChildLaysExistingChildrenOutAsAGrid) {
    GameObject& host = *GameObject::Create("Host", &scroll->content->gameObject());
    host.AddComponent<RectTransform>();
    for (int i = 0; i < 5; ++i) GameObject::Create("Child", &host)->AddComponent<RectTransform>();
    UIDynamic* sorter = host.AddComponent<UIDynamic>();
    sorter->content = host.GetComponent<RectTransform>();
    sorter->cellWidth = 100;
    sorter->cellHeight = 50;
    sorter->maxPerLine = 2;
    sorter->SortChild();
    EXPECT_EQ(sorter->dataCount, 5);
    const auto& children = host.Children();
    EXPECT_FLOAT_EQ(children[3]->GetComponent<RectTransform>()->anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(children[3]->GetComponent<RectTransform>()->anchoredPosition.y, -50);
    EXPECT_FLOAT_EQ(children[4]->GetComponent<RectTransform>()->anchoredPosition.y, -100);
    EXPECT_FLOAT_EQ(host.GetComponent<RectTransform>()->pivot.y, 1);
}
