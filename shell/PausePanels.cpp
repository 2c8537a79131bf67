// The pause panels, top to bottom as they stack: the ready animation (a canvas of its
// own, over the board and under every panel; it takes no pointer), the pause panel, then inside it the help
// viewer and the two confirmations (each covers the pause panel while it is up).
#include "shell/PausePanels.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "shell/BackToMenu.h"
#include "shell/BackToRetry.h"
#include "shell/HelpPages.h"
#include "shell/HowtoPlay.h"
#include "shell/ReadyUI.h"
#include "shell/SettingPause.h"
#include "ui/UIManager.h"

using namespace platform;

namespace PausePanels {
namespace {

// The builders below fill this in and Current() hands it out. Build() empties it first, so it
// holds the panels of the latest build only.
Panels gPanels;

const Color kDim(0, 0, 0, 0.62f);
const Color kTitle(1, 1, 1);
const Color kBody = Color::Rgb(0xd8dbea);

// A centred box of the panel sprite on a dimmed full-screen backdrop.
UiNode Dialog(UiBuilder& ui, const char* name, float w, float h) {
    // Starts switched off. Callers put their component on this backdrop, not on the box, so
    // switching that component's object shows or hides the dim and the box together.
    UiNode backdrop = ui.Panel(name, kDim).Active(false);
    backdrop.Inside().Image("Box", "panel", w, h);
    return backdrop;
}

UiNode Label(UiBuilder& ui, const char* name, const char* text, float size, Color color, float y) {
    // The line height follows the font: size 72 gives 72 * 1.6 = 115.2 units.
    return ui.Text(name, text, size, color).Size(0, size * 1.6f).At(0, y);
}

void Ready(UiBuilder& ui) {
    UiNode panel = ui.Rect(ReadyUI::NAME).Stretch().Active(false);
    // A canvas of its own gives the word a sorting order apart from the pause panel's, just below
    // the reward HUD's.
    panel.Object()->AddComponent<Canvas>()->sortingOrder = kReadyCanvasOrder;
    auto* ready = panel.Object()->AddComponent<ReadyUI>();
    UiNode word = panel.Inside().Text("Word", "准备", 180, Color::Rgb(0xffd23f)).Size(900, 260).At(0, 200);
    word.Get<Text>()->raycastTarget = false;
    word.Get<Text>()->bold = true;
    // The panel can be open well before the level-start event, so the word stays invisible until
    // the clip raises its opacity.
    word.Object()->GetComponent<Text>()->SetOpacity(0);
    auto* animator = word.Object()->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    // ReadyUI::Play() asks for the state by this same constant; the two must stay equal for the
    // animation to be found.
    clip->name = ReadyUI::kReadyState;
    clip->length = 1.4f;
    // The word pops from 0.3 to 1.15 in the first 0.3 s, settles at 1 by 0.45 s, holds until 1.1
    // s, then grows to 1.4 while it fades.
    clip->Track("", AnimatedProperty::Scale, {{0, 0.3f}, {0.3f, 1.15f}, {0.45f, 1}, {1.1f, 1}, {1.4f, 1.4f}});
    // The last key is 0 at 1.4 s, the clip's length, so the word ends invisible and the panel need
    // not be closed after each play.
    clip->Track("", AnimatedProperty::Opacity, {{0, 0}, {0.25f, 1}, {1.05f, 1}, {1.4f, 0}});
    animator->AddState(clip);
    ready->animator = animator;
    gPanels.readyUI = ready;
}

void Help(UiBuilder& ui) {
    // Larger than the pause box of 820 by 1200 with the same centre, so that box is wholly covered
    // while help is up.
    UiNode help = Dialog(ui, "PanelHowtoPlay", 960, 1480);
    auto* viewer = help.Object()->AddComponent<HowtoPlay>();
    UiBuilder in = help.Inside();
    Label(in, "Title", "玩法说明", 72, kTitle, 620);
    constexpr float kSlideY = 120;  // the picture's middle, and its numbers'
    UiNode slide = in.Image("ImgSlide", "tut1", HelpPages::kSize, HelpPages::kSize).At(0, kSlideY);
    UiNode caption = in.Text("Caption", "", 48, kBody).Size(820, 240).At(0, -440);
    UiNode counter = Label(in, "TxtPage", "1/9", 52, kTitle, -620);
    UiNode previous = in.Button("ButPrevious", "btn_blue").Size(150, 130).At(-300, -620);
    // The icon is only a picture: with raycastTarget off, the press goes to the button it lies on.
    previous.Inside().Image("Icon", "icon_left", 70, 70).Get<UiImage>()->raycastTarget = false;
    UiNode next = in.Button("ButNext", "btn_blue").Size(150, 130).At(300, -620);
    next.Inside().Image("Icon", "icon_right", 70, 70).Get<UiImage>()->raycastTarget = false;
    UiNode close = in.Button("ButClose", "btn_red").Size(110, 110).At(420, 680);
    close.Inside().Image("Icon", "icon_close", 60, 60).Get<UiImage>()->raycastTarget = false;
    previous.OnClick(viewer, &HowtoPlay::ButPrevious);
    next.OnClick(viewer, &HowtoPlay::ButNext);
    close.OnClick(viewer, &HowtoPlay::ButClose);

    viewer->imgSlide = slide.Get<UiImage>();
    viewer->text = counter.Get<Text>();
    viewer->caption = caption.Get<Text>();
    viewer->butPrevious = previous.Object();
    viewer->butNext = next.Object();
    // The pictures' numbers, bold as the board's, on a layer of the picture's size over it;
    // placed and filled in page by page.
    UiNode numbers = in.Rect("Numbers", HelpPages::kSize, HelpPages::kSize).At(0, kSlideY);
    // The texts are made once, up front and switched off. kMaxLabels is the ceiling for one page,
    // and each text's place in viewer->numbers is its loop index.
    for (int i = 0; i < HelpPages::kMaxLabels; ++i) {
        UiNode number = numbers.Inside().Text("Number" + std::to_string(i + 1),
                                              TextDef{.text = "", .fontSize = 40, .bold = true});
        number.Active(false);
        viewer->numbers[size_t(i)] = number.Get<Text>();
    }
    // HelpPages counts pages from 1 and the viewer's arrays from 0, so slot 0 holds page 1.
    for (int i = 0; i < HowtoPlay::kPages; ++i) {
        viewer->tut[i] = HelpPages::SpriteName(i + 1);
        viewer->captions[i] = HelpPages::Caption(i + 1);
    }
    gPanels.howToPlay = viewer;
}

// A yes/no confirmation; returns the backdrop with its yes and no buttons wired by the caller.
struct Confirm {
    // Carries the component that the caller adds; switching it shows or hides the whole question.
    UiNode backdrop;
    UiNode yes;
    UiNode no;
};
// The buttons come back without click handlers, because their target is a component the caller can
// add only once the backdrop exists.
Confirm Confirmation(UiBuilder& ui, const char* name, const char* question) {
    UiNode backdrop = Dialog(ui, name, 860, 600);
    UiBuilder in = backdrop.Inside();
    in.Text("Question", question, 60, kTitle).Size(760, 220).At(0, 110);
    // The buttons span -340 to -20 and 20 to 340, which leaves a gap of 40 between them inside the
    // 860-wide box.
    UiNode yes = in.Button("ButYes", "btn_green", "确定", 56).Size(320, 140).At(-180, -160);
    UiNode no = in.Button("ButNo", "btn_grey", "取消", 56).Size(320, 140).At(180, -160);
    return {backdrop, yes, no};
}

void Pause(UiBuilder& ui, UIManager& manager) {
    UiNode panel = ui.Panel(SettingPause::NAME, kDim).Active(false);
    // Added before the buttons, since they take it as their click target and the sound icon reads
    // its sprite name from it.
    auto* pause = panel.Object()->AddComponent<SettingPause>();
    UiBuilder in = panel.Inside();
    in.Image("Box", "panel", 820, 1200);
    Label(in, "Title", "暂停", 96, kTitle, 470);

    UiNode sound = in.Button("ButSound", "btn_blue").Size(600, 140).At(0, 260);
    // The "on" icon and label are only a starting look; SettingPause::OnEnable() sets both from
    // the real state whenever the panel is switched on.
    UiNode soundIcon = sound.Inside().Image("ImgSound", pause->soundOn, 84, 84).At(-200, 0);
    soundIcon.Get<UiImage>()->raycastTarget = false;
    UiNode soundText = sound.Inside().Text("TextSound", SettingPause::kSoundOnLabel, 54, kTitle).At(40, 0);
    soundText.Get<Text>()->raycastTarget = false;
    sound.OnClick(pause, &SettingPause::ButSound);
    in.Button("ButHowtoPlay", "btn_blue", "玩法说明", 54)
        .Size(600, 140)
        .At(0, 80)
        .OnClick(pause, &SettingPause::ButHowtoPlay);
    in.Button("ButRetry", "btn_orange", "重新开始", 54)
        .Size(600, 140)
        .At(0, -100)
        .OnClick(pause, &SettingPause::ButRetry);
    in.Button("ButtonMenu", "btn_grey", "返回菜单", 54)
        .Size(600, 140)
        .At(0, -280)
        .OnClick(pause, &SettingPause::ButtonMenu);
    // This button is 160 high, not 140, so it sits 190 below the last one where the others step by
    // 180; the gap stays 40 all the way down.
    in.Button("ButContinue", "btn_green", "继续游戏", 60)
        .Size(600, 160)
        .At(0, -470)
        .OnClick(pause, &SettingPause::ButContinue);

    pause->imgSound = soundIcon.Get<UiImage>();
    pause->textSound = soundText.Get<Text>();

    // Built after the buttons so that the dialogs stack over them, and before the wiring below,
    // which reads gPanels.howToPlay without a check.
    Help(in);
    Confirm retry = Confirmation(in, "PanelBackToRetry", "重新开始本关？\n本关的进度不会保留。");
    auto* backToRetry = retry.backdrop.Object()->AddComponent<BackToRetry>();
    backToRetry->panelPause = panel.Object();
    retry.yes.OnClick(backToRetry, &BackToRetry::ButYes);
    retry.no.OnClick(backToRetry, &BackToRetry::ButNo);
    Confirm menu = Confirmation(in, "PanelBackToMenu", "返回菜单？");
    auto* backToMenu = menu.backdrop.Object()->AddComponent<BackToMenu>();
    menu.yes.OnClick(backToMenu, &BackToMenu::ButtonYes);
    menu.no.OnClick(backToMenu, &BackToMenu::ButtonNo);

    // The pause panel opens its three dialogs by switching on these objects directly.
    pause->panelHowtoPlay = &gPanels.howToPlay->gameObject();
    pause->panelBackToRetry = retry.backdrop.Object();
    pause->panelBackToMenu = menu.backdrop.Object();
    gPanels.settingPause = pause;
    gPanels.backToRetry = backToRetry;
    gPanels.backToMenu = backToMenu;
    // Only the pause panel is listed, for it is opened and closed by name; its dialogs are its
    // children and stay off the manager's list.
    manager.UIList.push_back(pause);
}

}  // namespace

// Ready() must run before its panel is listed, because the list entry is read back from gPanels.
// Call this once per boot object: each call makes another canvas and adds two more entries to the
// manager.
void Build(GameObject& bootrap, UIManager& manager) {
    gPanels = {};
    GameObject* canvas = GameObject::Create(kCanvasName, &bootrap);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;
    UiBuilder ui(*canvas);
    Ready(ui);
    manager.UIList.push_back(gPanels.readyUI.Get());
    Pause(ui, manager);
}

const Panels& Current() {
    return gPanels;
}

void CloseForReload() {
    // With no pause panel built, or with it switched off, nothing changes, the time scale
    // included.
    if (!gPanels.settingPause || !gPanels.settingPause->gameObject().ActiveSelf()) return;
    // The dialogs are switched off one by one because each keeps its own active flag: a
    // confirmation left on would show again the next time the pause panel opens.
    for (GameObject* dialog : {gPanels.howToPlay ? &gPanels.howToPlay->gameObject() : nullptr,
                               gPanels.backToRetry ? &gPanels.backToRetry->gameObject() : nullptr,
                               gPanels.backToMenu ? &gPanels.backToMenu->gameObject() : nullptr})
        if (dialog) dialog->SetActive(false);
    if (UIManager* panels = UIManager::Instance()) panels->Close(SettingPause::NAME);
    // Time was stopped for the pause, and the time scale is global, so without this the reloaded
    // scene would start frozen.
    Time::timeScale = 1;
}

}  // namespace PausePanels
