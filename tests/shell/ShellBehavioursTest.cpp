// The shell's small behaviours on a bare engine: the level map's numbering, the back-key
// rows no script can reach, screen fitting, sorting layers, the touch pad and the orbit
// camera, the settings slide and the ready animation's subscription.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "playfield/GameControll.h"
#include "playfield/shared/GameControllEvents.h"
#include "shell/AdCamera.h"
#include "shell/BackDeviceGame.h"
#include "shell/BackDeviceStart.h"
#include "shell/BackToRetry.h"
#include "shell/DontDestory.h"
#include "shell/KeepCamvas.h"
#include "shell/LevelRowItem.h"
#include "shell/MenuTitle.h"
#include "shell/OutGame.h"
#include "shell/PanelSettingMove.h"
#include "shell/ReadyUI.h"
#include "shell/SimpleTouchPad.h"
#include "shell/SortLayer.h"
#include "shell/services/AutoResize.h"
#include "shell/services/FixedHighScreen.h"
#include "ui/UIManager.h"

using platform::Engine;
using platform::GameObject;
using platform::Screen;

namespace {

// Builds small scenes in code to check the shell's components one at a time. A test creates
// objects, adds the component, sets its fields, then steps whole frames through the fixture or
// calls the component's handler directly, and reads the result from its public fields. Screen
// size, time scale and the back-key statuses are static and would leak from one test to the next,
// so the fixture puts them back. The fields often have to be set before the object is switched on
// or the first frame runs, because the component reads them then.
constexpr float kFrame = 1.0f / 60.0f;

// The screen size is restored to what the constructor found, while the time scale and both
// statuses go to fixed values whatever they were before. `engine` is declared ahead of the saved
// sizes, so it is built before they are read, and the destructor's body runs while it still
// exists.
class ShellBehaviours : public ::testing::Test {
protected:
    ShellBehaviours() : width_(Screen::width), height_(Screen::height) {}
    ~ShellBehaviours() override {
        Screen::width = width_;
        Screen::height = height_;
        platform::Time::timeScale = 1;
        BackDeviceGame::status = BackDeviceGame::kPlaying;
        BackDeviceStart::status = BackDeviceStart::kMenu;
    }
    // Each step is exactly 1/60 s, so the tests can turn frames into distances: 15 frames are 0.25
    // s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;

private:
    int width_, height_;
};

}  // namespace

// Row r holds levels 5r+1 to 5r+5, and odd rows are reversed so that the path snakes. Row 99
// covers 496 to 500; being odd, it has 500 in cell 0. Rows and cells count from 0, levels from 1.
TEST(LevelRowItem, RowsRunLeftToRightThenRightToLeft) {
    const struct {
        int row;
        int levels[5];
    } rows[] = {{0, {1, 2, 3, 4, 5}},
                {1, {10, 9, 8, 7, 6}},
                {2, {11, 12, 13, 14, 15}},
                {99, {500, 499, 498, 497, 496}}};
    for (const auto& r : rows)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(LevelRowItem::LevelAt(r.row, k), r.levels[k]) << "row " << r.row << " cell " << k;
}

TEST_F(ShellBehaviours, BackKeyRowsNothingInTheGameReaches) {
    auto* back = GameObject::Create("BackDeviceGame")->AddComponent<BackDeviceGame>();
    // The level end on its way, an unknown status and the cross-promotion overlay: no target
    // is set, so anything called would crash; the statuses say what happened.
    BackDeviceGame::status = BackDeviceGame::kLevelEndOpening;
    // The handler is called directly and no frame is run, so the status read next can only come
    // from this one call.
    back->OnBack();
    EXPECT_EQ(BackDeviceGame::status, BackDeviceGame::kLevelEndOpening) << "10: nothing";
    BackDeviceGame::status = 8;
    back->OnBack();
    EXPECT_EQ(BackDeviceGame::status, 8) << "no row: nothing";
    BackDeviceGame::status = BackDeviceGame::kMoreApp;
    back->OnBack();
    EXPECT_EQ(BackDeviceGame::status, BackDeviceGame::kPlaying) << "1: the overlay hidden, back to play";

    auto* menuBack = GameObject::Create("BackDeviceStart")->AddComponent<BackDeviceStart>();
    GameObject* quitPanel = GameObject::Create("PanelOutGame");
    menuBack->outGame = quitPanel->AddComponent<OutGame>();
    // Both kinds of return are tried: with the quit panel's object active the status must go to
    // the quit question, with it inactive to the menu. The status has to be set again in each
    // round, since OnBack changes it.
    for (bool quitShown : {true, false}) {
        quitPanel->SetActive(quitShown);
        BackDeviceStart::status = BackDeviceStart::kMoreApp;
        menuBack->OnBack();
        EXPECT_EQ(BackDeviceStart::status, quitShown ? BackDeviceStart::kQuitConfirm : BackDeviceStart::kMenu)
            << "2: back to whatever the overlay covered";
    }
}

// The limit is strict: at 1080 wide, 2160 is exactly two to one and leaves the band at -30, while
// 2161 already moves it 40 down to -70.
TEST_F(ShellBehaviours, FixedHighScreenStepsDownOnlyOnScreensTallerThanTwoToOne) {
    const struct {
        int w, h;
        float y;
    } cases[] = {{1080, 2400, -70}, {1080, 2160, -30}, {1080, 1920, -30}, {1080, 2161, -70}};
    for (const auto& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        GameObject* band = GameObject::Create("Band");
        band->AddComponent<platform::RectTransform>()->anchoredPosition = {0, -30};
        band->AddComponent<FixedHighScreen>();
        Frames(1);
        EXPECT_FLOAT_EQ(band->GetComponent<platform::RectTransform>()->anchoredPosition.y, c.y)
            << c.w << "x" << c.h;
        // A step repeated on each frame would show here: three more frames would take a tall
        // screen's band from -70 to -190.
        Frames(3);
        EXPECT_FLOAT_EQ(band->GetComponent<platform::RectTransform>()->anchoredPosition.y, c.y)
            << "once only";
        // The band goes, and a frame is run, before the next case changes the screen size, so each
        // case measures a band of its own.
        GameObject::Destroy(band);
        Frames(1);
    }
}

// A bar pinned to the top grows down with its contents instead of opening a strip above
// it; what stands under it lowers its top edge and keeps its bottom.
TEST_F(ShellBehaviours, FixedHighScreenGrowsATopBarAndLowersWhatStandsUnderIt) {
    Screen::width = 1080;
    // 2340 is more than twice 1080, so the 40-unit step applies to both objects.
    Screen::height = 2340;
    GameObject* bar = GameObject::Create("Bar");
    auto* barRect = bar->AddComponent<platform::RectTransform>();
    // Both anchors lie on the parent's top edge, and the pivot set next is the bar's own top. A
    // larger sizeDelta.y therefore extends the bar downwards while anchoredPosition.y stays 0.
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {0, 220};
    GameObject* title = GameObject::Create("Title", bar);
    title->AddComponent<platform::RectTransform>()->anchoredPosition = {0, -10};
    GameObject* map = GameObject::Create("Map");
    auto* mapRect = map->AddComponent<platform::RectTransform>();
    // The vertical insets 240 and 220 give a sizeDelta.y of -460, and lowering the top by 40 makes
    // it -500.
    mapRect->Stretch(40, 240, 40, 220);
    // The bottom edge is measured from its anchor, so it can be compared after the resize.
    // Changing the height alone would shift it by 40 times the pivot's y; the position has to move
    // by the same amount to cancel that.
    const float mapBottom = mapRect->anchoredPosition.y - mapRect->pivot.y * mapRect->sizeDelta.y;
    bar->AddComponent<FixedHighScreen>()->mode = FixedHighScreen::Mode::GrowDown;
    map->AddComponent<FixedHighScreen>()->mode = FixedHighScreen::Mode::LowerTop;
    Frames(1);
    EXPECT_FLOAT_EQ(barRect->sizeDelta.y, 260);
    EXPECT_FLOAT_EQ(barRect->anchoredPosition.y, 0) << "its top stays on the screen's top";
    // The title hangs from the middle of the bar, which moved 20 down: 20 more brings it 40.
    EXPECT_FLOAT_EQ(title->GetComponent<platform::RectTransform>()->anchoredPosition.y, -30);
    EXPECT_FLOAT_EQ(mapRect->sizeDelta.y, -220 - 240 - 40);
    EXPECT_FLOAT_EQ(mapRect->anchoredPosition.y - mapRect->pivot.y * mapRect->sizeDelta.y, mapBottom)
        << "the map keeps its bottom";
}

// The menu's title spells the game's name on its squares; its ball lands on every square
// in turn, never sinks into one, and stays within its hop above them.
TEST_F(ShellBehaviours, MenuTitleLettersTheNameAndItsBallHopsFromSquareToSquare) {
    platform::UiNode canvas = platform::UiBuilder::MakeCanvas("Canvas");
    platform::UiBuilder ui(*canvas.Object());
    MenuTitle* title = MenuTitle::Build(ui, 0);
    // The letters are read from each square's "Text" child in the order of `tiles`, so a swapped
    // pair fails as surely as a wrong letter.
    std::string name;
    for (const auto& tile : title->tiles)
        name += tile->gameObject().FindChild("Text")->GetComponent<platform::Text>()->text;
    EXPECT_EQ(name, "弹球闯关");

    // Holds the smallest gap seen between the ball and each square. It starts huge, so a square
    // the ball never passes over fails the landing check at the end.
    std::array<float, MenuTitle::kLetters> closest;
    closest.fill(1e9f);
    float highest = 0;
    // Four squares take three hops one way and three back, hence 6 a round and 12 hops in all.
    const int frames = int(2 * 6 * MenuTitle::kHop / kFrame);  // two rounds there and back
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        const platform::Vec2 ball = title->ball->anchoredPosition;
        // Half the height is taken off because the ball's position is treated as its centre; the
        // squares' top edges are found the same way below.
        const float bottom = ball.y - title->ball->sizeDelta.y / 2;
        for (int i = 0; i < MenuTitle::kLetters; ++i) {
            const platform::Vec2 tile = title->tiles[size_t(i)]->anchoredPosition;
            // Only a square whose width contains the ball's centre counts, so the gaps between
            // squares are not measured.
            if (std::abs(ball.x - tile.x) > MenuTitle::kTile / 2) continue;
            const float above = bottom - (tile.y + MenuTitle::kTile / 2);
            // Half a unit of overlap is tolerated.
            EXPECT_GE(above, -0.5f) << "frame " << f << ": the ball sank into square " << i + 1;
            closest[size_t(i)] = std::min(closest[size_t(i)], above);
            highest = std::max(highest, above);
        }
    }
    // Positions are sampled once a frame and may miss the exact moment of contact, so a gap under
    // 1.5 units counts as a landing.
    for (int i = 0; i < MenuTitle::kLetters; ++i)
        EXPECT_LT(closest[size_t(i)], 1.5f) << "square " << i + 1 << " was never landed on";
    // The squares sway and give under it: up to that much more above one of them.
    EXPECT_LE(highest, MenuTitle::kHopHigh + 2 * MenuTitle::kSway + MenuTitle::kGive);
}

// The width shown is the camera size times width over height. The size grows to field * height /
// width only when that exceeds the 8.9 it started with: a field of 5 on 1080x2340 needs 10.83,
// whereas 5.15 on 1200x1920 needs just 8.24 and leaves 8.9 alone.
TEST_F(ShellBehaviours, AutoResizeKeepsTheFieldWidthOnNarrowScreens) {
    const struct {
        int w, h;
        float field, size;
    } cases[] = {
        {1080, 1920, 5, 8.9f},                        // 9:16 shows 5.006: enough
        {1080, 1920, 5.15f, 5.15f * 1920 / 1080.0f},  // 9:16 but a wider field
        {1080, 2340, 5, 5 * 2340 / 1080.0f},          // 9:19.5
        {1080, 2520, 5, 5 * 2520 / 1080.0f},          // 9:21
        {1200, 1920, 5, 8.9f},                        // wider than 9:16
        {1200, 1920, 5.15f, 8.9f},                    // shows 5.56
    };
    for (const auto& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        GameObject* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<platform::Camera>();
        camera->orthographicSize = 8.9f;
        object->AddComponent<AutoResize>()->expectedFieldWidth = c.field;
        Frames(1);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.w << "x" << c.h;
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(ShellBehaviours, SortLayerSetsTheRendererItIsGivenOrItsOwn) {
    GameObject* own = GameObject::Create("Own");
    auto* ownSprite = own->AddComponent<platform::SpriteRenderer>();
    GameObject* other = GameObject::Create("Other");
    auto* otherSprite = other->AddComponent<platform::SpriteRenderer>();
    // The object is off while the component is added and filled in, because the sorting is applied
    // on activation. The results are checked straight after SetActive(true), without a frame.
    own->SetActive(false);
    auto* sort = own->AddComponent<SortLayer>();
    sort->nameSortLayer = "Effect";
    sort->orderInLayer = 7;
    sort->rendererSort = otherSprite;
    own->SetActive(true);
    EXPECT_EQ(otherSprite->sortingLayer, 2);
    EXPECT_EQ(otherSprite->sortingOrder, 7);
    EXPECT_EQ(ownSprite->sortingOrder, 0) << "the given renderer wins";

    platform::LogCapture log;
    GameObject* unknown = GameObject::Create("Unknown");
    auto* sprite = unknown->AddComponent<platform::SpriteRenderer>();
    // A layer other than 0 is set first, so that the fall back to 0 for an unknown name can be
    // seen. The order is still applied.
    sprite->sortingLayer = 3;
    unknown->SetActive(false);
    auto* bad = unknown->AddComponent<SortLayer>();
    bad->nameSortLayer = "Nowhere";
    bad->orderInLayer = 2;
    unknown->SetActive(true);
    EXPECT_EQ(bad->rendererSort.Get(), sprite) << "its own renderer, remembered";
    EXPECT_EQ(sprite->sortingLayer, 0);
    EXPECT_EQ(sprite->sortingOrder, 2);
    EXPECT_TRUE(log.Contains("no sorting layer named \"Nowhere\""));
}

// Pointer positions grow downwards and the pad flips y: a press at 500 is stored as -500, and a
// drag to 400 gives (0, 100), normalised to (0, 1).
TEST_F(ShellBehaviours, TouchPadDirectionIsNormalisedAndFollowedSmoothly) {
    auto* pad = GameObject::Create("Pad")->AddComponent<SimpleTouchPad>();
    pad->smoothing = 0.5f;
    platform::PointerEventData e;
    e.position = {100, 500};
    pad->OnPointerDown(e);
    e.position = {100, 400};  // 100 pixels up the screen
    pad->OnDrag(e);
    EXPECT_FLOAT_EQ(pad->direction.x, 0);
    EXPECT_FLOAT_EQ(pad->direction.y, 1);
    // GetDirection moves the smoothed value each time it is called, so these two checks depend on
    // their order: 0 to 0.5, then 0.5 to 1.
    EXPECT_FLOAT_EQ(pad->GetDirection().y, 0.5f) << "at most `smoothing` a call";
    EXPECT_FLOAT_EQ(pad->GetDirection().y, 1);
    e.position = {100, 200};
    platform::PointerEventData other = e;
    // Had this press been accepted, the origin would have become -200.
    pad->OnPointerDown(other);  // a second press while touched changes nothing
    EXPECT_FLOAT_EQ(pad->origin.y, -500);
    pad->OnPointerUp(e);
    EXPECT_FALSE(pad->touched);
    EXPECT_FLOAT_EQ(pad->direction.y, 0);
}

TEST_F(ShellBehaviours, OrbitCameraTurnsFiveDegreesWhenThePadsPullChanges) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, 0, 0});
    auto* pad = GameObject::Create("Pad")->AddComponent<SimpleTouchPad>();
    // Larger than the biggest possible change of pull, from 1 to -1, so GetDirection reaches the
    // pad's direction in one call and smoothing does not blur the turn.
    pad->smoothing = 10;
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* orbit = cameraObject->AddComponent<AdCamera>();
    orbit->touchPad = pad;
    orbit->target = target;
    Frames(1);
    const platform::Vec3 start = cameraObject->transform().Position();
    EXPECT_FLOAT_EQ(start.z, -10) << "no pull, no turn";

    pad->direction = {0, 1};
    // Called by hand to get exactly one physics step for each change of pull.
    orbit->OnFixedUpdate();
    const platform::Vec3 turned = cameraObject->transform().Position();
    // The camera stays 10 from the target: after 5 degrees it stands at about (-0.87, -9.96) in x
    // and z. A vertical pull on the pad is what turns it sideways.
    EXPECT_NEAR(turned.x, -10 * std::sin(5 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(turned.z, -10 * std::cos(5 * 3.14159265f / 180), 1e-4f);
    orbit->OnFixedUpdate();
    EXPECT_FLOAT_EQ(cameraObject->transform().Position().x, turned.x) << "the same pull: no further turn";
    pad->direction = {0, -1};
    orbit->OnFixedUpdate();
    EXPECT_NEAR(cameraObject->transform().Position().x, 0, 1e-4f) << "pulled the other way: back";
}

TEST_F(ShellBehaviours, SettingsBoxSlidesInAndOutAt800UnitsASecond) {
    GameObject* panel = GameObject::Create("PanelSetting");
    // The panel stays off until the box has its slide and the slide knows its panel, so that
    // opening it below starts the movement with everything set.
    panel->SetActive(false);
    GameObject* box = GameObject::Create("Box", panel);
    box->AddComponent<platform::RectTransform>()->anchoredPosition = {0, 0};
    auto* slide = box->AddComponent<PanelSettingMove>();
    slide->panelSetting = panel;
    auto* rect = box->GetComponent<platform::RectTransform>();
    panel->SetActive(true);
    Frames(15);  // 0.25 s: 200 units
    EXPECT_NEAR(rect->anchoredPosition.x, -200, 0.5f);
    // Half a second more would carry the box to -600 at this speed, so the stop at -500 is really
    // exercised.
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -500) << "stops at 500";
    // Move sends the box back from -500: 15 frames bring it to -300, and the panel has to stay on
    // until it is home.
    slide->Move();
    Frames(15);
    EXPECT_NEAR(rect->anchoredPosition.x, -300, 0.5f);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(panel->ActiveSelf()) << "home again: the panel goes off";
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    // The second opening starts from 0, and 60 frames allow 800 units, more than the 500 needed.
    panel->SetActive(true);
    Frames(60);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -500) << "and slides in again on the next open";
}

TEST_F(ShellBehaviours, ReadyPlaysOnEveryLevelStartWhileOpen) {
    GameObject* object = GameObject::Create("ReadyUI");
    auto* ready = object->AddComponent<ReadyUI>();
    auto* animator = object->AddComponent<platform::Animator>();
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = ReadyUI::kReadyState;
    clip->length = 1;
    // The animator needs a state under the very name ReadyUI plays, as the test goes on to compare
    // the current state with it.
    animator->AddState(clip);
    ready->animator = animator;
    ready->Open();
    ready->Open();  // opened twice: still one subscription
    // A second subscription would make this one event count two plays.
    GameControllEvents::evect_Start.Raise();
    EXPECT_EQ(ready->Plays(), 1);
    EXPECT_EQ(animator->CurrentState(), ReadyUI::kReadyState);
    ready->Close();
    GameControllEvents::evect_Start.Raise();
    EXPECT_EQ(ready->Plays(), 1) << "closed: no longer listening";
}

TEST_F(ShellBehaviours, KeptObjectsOutliveTheirSceneAndChildrenCannot) {
    engine.RegisterScene(1, "one", [](platform::Scene&) {
        GameObject::Create("Kept")->AddComponent<DontDestory>();
        GameObject::Create("KeptCanvas")->AddComponent<KeepCamvas>();
        // The parent is created first, as an argument, so Child is never a root. DontDestory logs
        // that and the object goes with its scene.
        GameObject::Create("Child", GameObject::Create("Parent"))->AddComponent<DontDestory>();
    });
    engine.RegisterScene(2, "two", [](platform::Scene&) {});
    // Capture begins before scene 1 is loaded, because the message comes from the objects that
    // scene creates.
    platform::LogCapture log;
    engine.LoadScene(1);
    Frames(1);
    engine.LoadScene(2);
    Frames(1);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("KeptCanvas"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_TRUE(log.Contains("DontDestory: Child is not a root object"));
}

TEST_F(ShellBehaviours, ReplaySwitchesThePausePanelOffWithoutItsCloseHook) {
    // A pause panel that counts its hooks, registered like the real one.
    class CountingPanel : public UIBaseOf<CountingPanel> {
    public:
        void Close() override { ++closes; }
        int closes = 0;
    };
    GameObject* root = GameObject::Create("Panels");
    auto* manager = root->AddComponent<UIManager>();
    GameObject* pause = GameObject::Create("PanelPause", root);
    auto* panel = pause->AddComponent<CountingPanel>();
    // The panel is put in the list before Init, so the manager knows it and a close through the
    // manager would reach the counter.
    manager->UIList.push_back(panel);
    manager->Init();
    GameObject* dialog = GameObject::Create("PanelBackToRetry", pause);
    auto* retry = dialog->AddComponent<BackToRetry>();
    retry->panelPause = pause;
    // Levels count from 1: level 2 takes the second entry, 6. The total starts at 1 and the clock
    // at 0, so each value that ButYes must reset differs from its result.
    GameControll::startBalls = {4, 6, 9};
    GameControll::levelPlaying = 2;
    GameControll::totalBall = 1;
    platform::Time::timeScale = 0;
    BackDeviceGame::status = BackDeviceGame::kRetryConfirm;

    retry->ButYes();
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(panel->closes, 0) << "switched off directly, not closed through the manager";
    EXPECT_EQ(GameControll::totalBall, 6) << "the level's start balls";
    EXPECT_EQ(BackDeviceGame::status, BackDeviceGame::kPlaying);
    EXPECT_EQ(platform::Time::timeScale, 1);
    // The fixture does not restore these statics, so the test clears them itself. EXPECT checks do
    // not leave the function on failure, so this is reached even when one fails.
    GameControll::startBalls.clear();
    GameControll::levelPlaying = 0;
    GameControll::totalBall = 0;
}
