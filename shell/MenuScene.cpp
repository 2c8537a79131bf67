// The menu scene, top to bottom as it stands on screen: the top bar (settings, title,
// quit), the level map, the bottom bar (play the frontier level); over them, switched off:
// the settings panel sliding in from the right, the quit confirmation and the loading
// panel. The back key's handler sits beside the canvas.
//
// The level map is a recycling list of rows: only the rows in view (plus one) exist, and
// each is refilled with its row's five levels as it scrolls into view.
#include "shell/MenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/GameControllView.h"
#include "shell/BackDeviceStart.h"
#include "shell/LevelMap.h"
#include "shell/LevelRowItem.h"
#include "shell/Loading.h"
#include "shell/MenuDrift.h"
#include "shell/MenuTitle.h"
#include "shell/OutGame.h"
#include "shell/PanelSettingMove.h"
#include "shell/SelectLevel.h"
#include "shell/SettingStart.h"
#include "shell/ShellCalls.h"
#include "shell/StartGame.h"
#include "shell/services/FixedHighScreen.h"
#include "ui/UIDynamic.h"

using namespace platform;

namespace MenuScene {
namespace {

const Color kBackground = Color::Rgb(0x1d2136);
const Color kBar = Color::Rgb(0x262a3d);
const Color kWhite(1, 1, 1);
const Color kLink = Color::Rgb(0x4a5278);
const Color kDim(0, 0, 0, 0.6f);

// Both heights also serve as the map's insets, so a bar and the space left for it change together.
constexpr float kTopBar = 220;
constexpr float kBottomBar = 240;
// Five cells at this pitch make a row of 1000, which is 1080 less the map's margin of 40 on either
// side. The gap between two cells is 200 - 170 = 30.
constexpr float kCellPitch = 200;
constexpr float kCell = 170;

// The frontier level, or level 1 before any play.
class PlayFrontier : public BehaviourOf<PlayFrontier> {
public:
    Ref<GameObject> panelLoading;
    Ref<Text> label;

    void DeclareRefs(RefList& refs) override {
        refs(panelLoading);
        refs(label);
    }
    void OnStart() override {
        if (label) label->text = "开始第 " + std::to_string(Frontier()) + " 关";
    }
    void ButtonClassic() {
        GameControllView::ChooseLevel(Frontier());
        if (panelLoading) panelLoading->SetActive(true);
    }
    static int Frontier() {
        return std::clamp(SelectLevel::levelUnlock, 1, kLevelMapRows * kLevelsPerMapRow);
    }
};

UiNode IconButton(UiBuilder& ui, const char* name, const char* sprite, const char* icon, float size) {
    UiNode button = ui.Button(name, sprite).Size(size, size);
    // The icon lies over the middle of the button, so it is taken out of raycasting to let the
    // press reach the button.
    button.Inside().Image("Icon", icon, size * 0.56f, size * 0.56f).Get<UiImage>()->raycastTarget = false;
    return button;
}

// One cell: the frontier glow behind, the button with its number, lock and stars.
SelectLevel* Cell(UiBuilder& row, int k) {
    UiNode slot = row.Rect("Slot" + std::to_string(k), kCellPitch, LevelMap::kRowHeight)
                      .At((static_cast<float>(k) - 2) * kCellPitch, 0);
    UiBuilder in = slot.Inside();
    UiNode glow = in.Image("Effect", "cell_glow", kCell + 60, kCell + 60).Active(false);
    glow.Get<UiImage>()->raycastTarget = false;
    UiNode button = in.Button("Cell", "btn_blue").Size(kCell, kCell);
    auto* cell = button.Object()->AddComponent<SelectLevel>();
    UiBuilder face = button.Inside();
    UiNode number = face.Text("TxtLevel", "1", 56, kWhite).Size(kCell, 70).At(0, 30);
    number.Get<Text>()->bold = true;
    number.Get<Text>()->raycastTarget = false;
    UiNode lock = face.Image("ImgLock", "lock", 64, 64).At(0, -38);
    lock.Get<UiImage>()->raycastTarget = false;
    for (int i = 0; i < SelectLevel::kStars; ++i) {
        UiNode star = face.Image("Star" + std::to_string(i), "star_off", 46, 46)
                          .At((static_cast<float>(i) - 1) * 48, -42 + (i == 1 ? -6.0f : 0.0f));
        star.Get<UiImage>()->raycastTarget = false;
        cell->stars[static_cast<size_t>(i)] = star.Get<UiImage>();
    }
    cell->txtLevel = number.Get<Text>();
    cell->imgLock = lock.Get<UiImage>();
    cell->button = button.Get<Button>();
    button.OnClick(cell, &SelectLevel::Level);
    cell->effect = glow.Object();
    return cell;
}

// The row template the list copies: the path along the row, the links down at either
// end, and the five cells.
GameObject* RowTemplate(UiBuilder& content) {
    UiNode row = content.Rect("LevelRow", 5 * kCellPitch, LevelMap::kRowHeight).Anchor(0, 1);
    auto* levels = row.Object()->AddComponent<LevelRowItem>();
    UiBuilder in = row.Inside();
    // Four pitches long, so it runs from the centre of the first cell to the centre of the last.
    // It is made before the cells so that they cover it.
    in.Image("Path", "", 4 * kCellPitch, 14, kLink).Get<UiImage>()->raycastTarget = false;
    // The links are centred on the row's bottom edge, at -115. Each is 230 - 170 + 4 = 64 high and
    // so spans -83 to -147, while this row's cells end at -85 and the next row's begin at -145.
    // The extra 4 thus tucks 2 units under the cell at either end.
    const float linkY = -(LevelMap::kRowHeight / 2);
    UiNode left =
        in.Image("LinkLeft", "", 14, LevelMap::kRowHeight - kCell + 4, kLink).At(-2 * kCellPitch, linkY);
    UiNode right =
        in.Image("LinkRight", "", 14, LevelMap::kRowHeight - kCell + 4, kLink).At(2 * kCellPitch, linkY);
    left.Get<UiImage>()->raycastTarget = false;
    right.Get<UiImage>()->raycastTarget = false;
    levels->linkLeft = left.Object();
    levels->linkRight = right.Object();
    for (int k = 0; k < LevelRowItem::kLevelsPerRow; ++k)
        levels->selectLevel[static_cast<size_t>(k)] = Cell(in, k);
    // Switched off so that the template does not show as a row of its own among the copies.
    row.Active(false);
    return row.Object();
}

// Faint squares drifting up behind the map, spread over the screen's width and height.
void Drift(UiBuilder& ui) {
    UiNode drift = ui.Rect("Drift").Stretch();
    auto* motion = drift.Object()->AddComponent<MenuDrift>();
    const uint32_t fills[] = {0xf4566a, 0x3d8bff, 0x35c27a, 0x7a45e6, 0xff8a2a};
    for (int i = 0; i < MenuDrift::kShapes; ++i) {
        const float side = 90.0f + 37.0f * float((i * 7) % 5);
        UiNode shape = drift.Inside()
                           .Image("Shape" + std::to_string(i + 1),
                                  ImageDef{.sprite = "square_white",
                                           .color = Color::Rgb(fills[i % 5], 0.07f),
                                           .raycastTarget = false},
                                  side, side)
                           .At(-470.0f + 104.0f * float(i), -900.0f + float((i * 613) % 1800));
        motion->shapes[size_t(i)] = &shape.Rect();
        motion->speed[size_t(i)] = 14.0f + 5.0f * float((i * 3) % 4);
    }
}

void Map(UiBuilder& ui) {
    // As wide as a row, in the middle of the screen however wide it is, between the bars.
    UiNode view = ui.ScrollView("LevelMap", 5 * kCellPitch, 1200).Stretch(0, kBottomBar, 0, kTopBar);
    RectTransform& frame = view.Rect();
    frame.anchorMin.x = frame.anchorMax.x = 0.5f;
    frame.sizeDelta.x = 5 * kCellPitch;
    view.Object()->AddComponent<FixedHighScreen>()->mode = FixedHighScreen::Mode::LowerTop;
    auto* scroll = view.Get<ScrollRect>();
    UiBuilder content = view.Inside();
    GameObject* row = RowTemplate(content);
    auto* list = view.Object()->AddComponent<UIDynamic>();
    list->scrollRect = scroll;
    list->content = scroll->content;
    list->goItemPrefab = row;
    list->cellWidth = 5 * kCellPitch;
    auto* map = view.Object()->AddComponent<LevelMap>();
    map->list = list;
    map->rowCount = kLevelMapRows;
}

SettingStart* Settings(UiBuilder& ui) {
    UiNode panel = ui.Panel("PanelSetting", kDim).Active(false);
    auto* settings = panel.Object()->AddComponent<SettingStart>();
    // Waits just off the right edge; slides 500 units in when the panel opens.
    UiNode box = panel.Inside()
                     .Image("Box", "panel", PanelSettingMove::kDistance, 760)
                     .Anchor(1, 0.5f)
                     .Pivot(0, 0.5f)
                     .At(0, 0);
    auto* slide = box.Object()->AddComponent<PanelSettingMove>();
    slide->panelSetting = panel.Object();
    UiBuilder in = box.Inside();
    in.Text("Title", "设置", 64, kWhite).Size(460, 100).At(0, 280);
    UiNode sound = in.Button("ButtonSound", "btn_blue").Size(420, 140).At(0, 60);
    UiNode icon = sound.Inside().Image("ImgSound", settings->soundOn, 80, 80).At(-140, 0);
    icon.Get<UiImage>()->raycastTarget = false;
    UiNode label =
        sound.Inside().Text("TextSound", SettingStart::kSoundOnLabel, 50, kWhite).Size(260, 80).At(50, 0);
    label.Get<Text>()->raycastTarget = false;
    sound.OnClick(settings, &SettingStart::ButtonSound);
    in.Button("ButtonClose", "btn_grey", "关闭", 50)
        .Size(420, 130)
        .At(0, -220)
        .OnClick(slide, &PanelSettingMove::Move);
    settings->imgSound = icon.Get<UiImage>();
    settings->textSound = label.Get<Text>();
    return settings;
}

// Returns the component rather than the panel: Build gives it to the back-key handler and reaches
// the panel through its object.
OutGame* QuitConfirmation(UiBuilder& ui) {
    UiNode panel = ui.Panel("PanelOutGame", kDim).Active(false);
    auto* quit = panel.Object()->AddComponent<OutGame>();
    UiBuilder in = panel.Inside();
    in.Image("Box", "panel", 820, 560);
    in.Text("Question", "退出游戏？", 64, kWhite).Size(720, 120).At(0, 110);
    in.Button("ButtonYes", "btn_red", "退出", 56)
        .Size(300, 140)
        .At(-170, -140)
        .OnClick(quit, &OutGame::ButtonYes);
    in.Button("ButtonNo", "btn_green", "再玩一会", 50)
        .Size(300, 140)
        .At(170, -140)
        .OnClick(quit, &OutGame::ButtonNo);
    return quit;
}

}  // namespace

void Build(Scene&) {
    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    UiBuilder ui(*canvas.Object());
    ui.Panel("Background", kBackground);
    Drift(ui);

    UiNode start = ui.Rect("PanelStart").Stretch();
    auto* menu = start.Object()->AddComponent<StartGame>();
    UiBuilder in = start.Inside();

    UiNode top =
        in.Image("TopBar", "", 1080, kTopBar, kBar).Anchors({0, 1}, {1, 1}).Pivot(0.5f, 1).Size(0, kTopBar);
    top.Object()->AddComponent<FixedHighScreen>()->mode = FixedHighScreen::Mode::GrowDown;
    UiBuilder bar = top.Inside();
    MenuTitle::Build(bar, -36);
    UiNode settingButton =
        IconButton(bar, "ButtonSetting", "btn_blue", "icon_gear", 120).Anchor(0, 0.5f).At(40, 0);
    UiNode quitButton =
        IconButton(bar, "ButtonOutGame", "btn_red", "icon_close", 120).Anchor(1, 0.5f).At(-40, 0);
    quitButton.OnClick(menu, &StartGame::ButtonOutGame);

    Map(in);

    UiNode bottom = in.Image("BottomBar", "", 1080, kBottomBar, kBar)
                        .Anchors({0, 0}, {1, 0})
                        .Pivot(0.5f, 0)
                        .Size(0, kBottomBar);
    UiNode classic = bottom.Inside().Button("ButtonClassic", "btn_green", "开始", 60).Size(640, 150);
    auto* frontier = classic.Object()->AddComponent<PlayFrontier>();
    if (GameObject* label = classic.Object()->FindChild("Text"))
        frontier->label = label->GetComponent<Text>();
    // Sounds through the start menu's own handler, then starts the frontier level.
    classic.OnClick(menu, &StartGame::ButtonClassic).OnClick(frontier, &PlayFrontier::ButtonClassic);

    SettingStart* settings = Settings(ui);
    settingButton.OnClick(settings, [settings] {
        ShellCalls::ButtonSound();
        settings->gameObject().SetActive(true);
    });
    OutGame* quit = QuitConfirmation(ui);

    // Last, so it covers everything while the play scene loads; every way into play
    // (the map's cells, the start button) goes through it.
    UiNode loadingPanel = ui.Panel("PanelLoading", kDim).Active(false);
    loadingPanel.Inside().Text("Text", "加载中…", 60, kWhite);
    loadingPanel.Object()->AddComponent<Loading>();
    menu->panelLoading = loadingPanel.Object();
    frontier->panelLoading = loadingPanel.Object();
    std::vector<SelectLevel*> cells;
    canvas.Object()->GetComponentsInChildren<SelectLevel>(cells, true);
    for (SelectLevel* cell : cells) cell->panelLoading = loadingPanel.Object();
    menu->panelOutGame = &quit->gameObject();

    auto* back = GameObject::Create("BackDeviceStart")->AddComponent<BackDeviceStart>();
    back->startGame = menu;
    back->outGame = quit;
}

}  // namespace MenuScene
