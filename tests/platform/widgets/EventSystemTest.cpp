/*
 * Sends pointer input through the event system and checks which object hears it and in what order.
 * Tests build widgets on the fixture's canvas, press, move, release or tap at screen points, then
 * compare a log of names or events with the expected one. They cover front-to-back picking, the
 * flags of canvas groups, what counts as a click, and world areas that take the pointer where no
 * UI is hit. Handlers write to the logs by reference, so a log must outlive the input sent in its
 * test.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/WorldTouchArea.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Records the pointer events of its object as "name:event".
void Record(GameObject* object, std::vector<std::string>& log) {
    auto* events = object->AddComponent<PointerEvents>();
    // The name is copied into each handler, while the log is held by reference and must outlive
    // the events.
    std::string n = object->Name();
    events->onPointerDown.Add(&log, [&log, n] { log.push_back(n + ":down"); });
    events->onDrag.Add(&log, [&log, n] { log.push_back(n + ":drag"); });
    events->onPointerUp.Add(&log, [&log, n] { log.push_back(n + ":up"); });
    events->onPointerExit.Add(&log, [&log, n] { log.push_back(n + ":exit"); });
    events->onPointerClick.Add(&log, [&log, n] { log.push_back(n + ":click"); });
}

using Log = std::vector<std::string>;
using EventSystemTest = UiTest;
using CanvasGroupTest = UiTest;
using ButtonTest = UiTest;
using WorldTouchAreaTest = UiTest;

}  // namespace

TEST_F(EventSystemTest, TopmostElementGetsThePointerAndAPanelInFrontBlocksTheRest) {
    UiBuilder ui(*canvas);
    UiNode back = ui.Button("ButBack", "", "back").Size(400, 200);
    // The offset keeps the child clear of its parent's centre, so the two taps below can reach
    // different buttons.
    UiNode child = back.Inside().Button("ButChild", "").Size(100, 100).At(100, 0);
    // The panel starts inactive so that the first two taps get past it.
    UiNode panel = ui.Panel("PanelPause", Color(0, 0, 0, 0.5f)).Active(false);
    Log clicks;
    Watch(back.Object(), clicks);
    Watch(child.Object(), clicks);

    Tap(CenterOf(child.Object()));  // a child is drawn over its parent
    Tap(CenterOf(back.Object()));   // the label is not a raycast target: the button takes it
    EXPECT_EQ(clicks, (Log{"ButChild", "ButBack"}));

    panel.Active(true);  // a later sibling covering everything
    Tap(CenterOf(back.Object()));
    Tap(CenterOf(child.Object()));
    // The count stays at 2 because the panel swallows both taps, although nothing listens for
    // clicks on it.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(events.IsPointerOverUI());

    // A canvas sorted higher is in front, whenever it was made.
    panel.Active(false);
    UiNode front = UiBuilder::MakeCanvas("Front", 5);
    UiNode cover = UiBuilder(*front.Object()).Button("ButCover", "").Size(400, 200);
    Watch(cover.Object(), clicks);
    Tap(CenterOf(back.Object()));
    // Changing the order at run time is enough: the same tap now reaches ButBack again, with no
    // rebuilding of either canvas.
    front.Object()->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(CenterOf(back.Object()));
    EXPECT_EQ(clicks, (Log{"ButChild", "ButBack", "ButCover", "ButBack"}));
}

TEST_F(CanvasGroupTest, NotBlockingRaycastsLetsThePointerThroughToWhatIsBehind) {
    UiBuilder ui(*canvas);
    UiNode button = ui.Button("ButYes", "").Size(300, 150);
    // The last two arguments of Group are interactable and blocksRaycasts, so this overlay is
    // drawn in front but lets the pointer through.
    UiNode overlay = ui.Panel("Fly", Color(1, 1, 1, 0.3f)).Group(1, true, false);
    UiBuilder(*overlay.Object()).Image("Icon", "", 600, 600);  // raycast target inside the group
    Log clicks;
    Watch(button.Object(), clicks);

    Tap(CenterOf(button.Object()));
    EXPECT_EQ(clicks, Log{"ButYes"});
    // With the flag on, the same tap stops at the overlay and the count stays at 1.
    overlay.Get<CanvasGroup>()->blocksRaycasts = true;
    Tap(CenterOf(button.Object()));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(CanvasGroupTest, NotInteractableDisablesItsButtonsButStillCoversWhatIsBehind) {
    UiBuilder ui(*canvas);
    UiNode behind = ui.Button("ButBehind", "").Size(300, 150);
    UiNode dialog = ui.Rect("Dialog", 600, 600).Group(1, false, true);
    UiNode claim = dialog.Inside().Button("ButClaim", "").Size(300, 150);
    Log clicks;
    Watch(behind.Object(), clicks);
    Watch(claim.Object(), clicks);

    // Neither button is moved off centre, so this one tap checks two things: ButClaim ignores it,
    // and ButBehind does not receive it through the dialog.
    Tap(CenterOf(claim.Object()));
    EXPECT_TRUE(clicks.empty());
    // The greyed look follows the group on the next frame.
    EXPECT_EQ(claim.Get<UiImage>()->stateTint, claim.Get<Button>()->disabledColor);

    dialog.Get<CanvasGroup>()->interactable = true;
    // The tint is refreshed by a frame, not by setting the flag, so one has to run before the
    // check.
    Frame();
    EXPECT_EQ(claim.Get<UiImage>()->stateTint, claim.Get<Button>()->normalColor);
    Tap(CenterOf(claim.Object()));
    EXPECT_EQ(clicks, Log{"ButClaim"});
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameButton) {
    UiBuilder ui(*canvas);
    UiNode a = ui.Button("A", "").Size(200, 200).At(-300, 0);
    UiNode b = ui.Button("B", "").Size(200, 200).At(300, 0);
    Log clicks;
    Watch(a.Object(), clicks);
    Watch(b.Object(), clicks);
    Vec2 pa = CenterOf(a.Object()), pb = CenterOf(b.Object());

    Press(pa);
    EXPECT_TRUE(a.Get<Button>()->IsPressed());
    Move(pb);
    EXPECT_FALSE(a.Get<Button>()->IsPressed());  // left it: no longer looks pressed
    // Neither half is enough alone: here A gets the press but B the release, and below the press
    // lands on nothing and the release on A.
    Release(pb);
    Press({10, 10});  // on nothing
    Release(pa);
    EXPECT_TRUE(clicks.empty());

    Press(pa);
    Move({pa.x + 200, pa.y});  // out and back in again
    Move({pa.x + 5, pa.y});
    // Leaving the button does not cancel the click for good. What counts is that the release is
    // over the button that took the press.
    Release(pa);
    EXPECT_EQ(clicks, Log{"A"});

    // A press and release within one frame is a click too.
    input.BeginFrame();
    input.InjectPointer(PointerAction::Press, pb);
    input.InjectPointer(PointerAction::Release, pb);
    engine.Frame(kFrame);
    EXPECT_EQ(clicks, (Log{"A", "B"}));
}

TEST_F(EventSystemTest, ExitWhenThePointerLeavesThePressedElementAndUpStillGoesToIt) {
    GameObject* pad = UiBuilder(*canvas).Image("Pad", "", 400, 400).Object();
    Log log;
    Record(pad, log);
    Vec2 c = CenterOf(pad);

    Press(c);
    Move({c.x + 20, c.y});
    Move({c.x + 400, c.y});  // off the pad
    Move({c.x + 450, c.y});
    Release({c.x + 450, c.y});
    // Five inputs give six entries because the move that leaves the pad reports a drag and then an
    // exit. The next move adds a drag but no second exit, and the release adds no click.
    EXPECT_EQ(log, (Log{"Pad:down", "Pad:drag", "Pad:drag", "Pad:exit", "Pad:drag", "Pad:up"}));
}

TEST_F(WorldTouchAreaTest, TakesThePointerWhereNoUiIs) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>()->orthographicSize = 5;  // 96 pixels per unit on 960 rows
    GameObject* board = GameObject::Create("TouchArea");
    board->transform().SetPosition({0, -1});
    board->AddComponent<WorldTouchArea>()->size = {5, 4};  // x -2.5..2.5, y -3..1
    Log log;
    Record(board, log);
    // The button sits at the centre of the screen, which is world (0, 0) and so lies over the
    // board.
    GameObject* hud = UiBuilder(*canvas).Button("ButPause", "").Size(100, 100).At(0, 0).Object();
    Camera& camera = *Camera::Main();

    Vec2 onBoard = camera.WorldToScreen({1, -2});
    Press(onBoard);
    // A world area can take the press without counting as UI.
    EXPECT_FALSE(events.IsPointerOverUI());
    Move(camera.WorldToScreen({1.5f, -1}));
    Move(camera.WorldToScreen({0.5f, -1}));
    Release(camera.WorldToScreen({0.5f, -1}));
    // The pointer stays within x -2.5..2.5 and y -3..1 throughout, so there is no exit, and a
    // release away from the press point still makes a click.
    EXPECT_EQ(log,
              (Log{"TouchArea:down", "TouchArea:drag", "TouchArea:drag", "TouchArea:up", "TouchArea:click"}));

    // The button over the board takes the press; the board hears nothing.
    log.clear();
    Vec2 onButton = CenterOf(hud);
    // This guards the check that follows: if the button were not over the board, an empty log
    // would prove nothing.
    ASSERT_TRUE(board->GetComponent<WorldTouchArea>()->WorldRect().Contains(camera.ScreenToWorld(onButton)));
    Press(onButton);
    EXPECT_TRUE(events.IsPointerOverUI());
    Release(onButton);
    EXPECT_TRUE(log.empty());

    // Dragging off the board is an exit; the release still reaches it, with no click.
    Press(onBoard);
    // At y = 3 the pointer is above the board's top edge at y = 1, so this single move gives both
    // the drag and the exit.
    Move(camera.WorldToScreen({0, 3}));
    Release(camera.WorldToScreen({0, 3}));
    EXPECT_EQ(log, (Log{"TouchArea:down", "TouchArea:drag", "TouchArea:exit", "TouchArea:up"}));
    // Outside every area, a press goes nowhere.
    log.clear();
    Tap(camera.WorldToScreen({0, 4}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, DoesNotCallAHandlerSwitchedOffDuringThePress) {
    GameObject* pad = UiBuilder(*canvas).Image("Pad", "", 400, 400).Object();
    Log log;
    Record(pad, log);
    // This handler is added after the recording one, so the down event is logged before the pad
    // goes inactive.
    pad->GetComponent<PointerEvents>()->onPointerDown.Add(&pad, [pad] { pad->SetActive(false); });
    Press(CenterOf(pad));
    // On an active pad this move would log a drag and an exit, and the release an up; none of them
    // may arrive now.
    Move({0, 0});
    Release({0, 0});
    EXPECT_EQ(log, Log{"Pad:down"});
}
