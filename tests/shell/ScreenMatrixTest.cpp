// Every screen of the game at every screen shape it supports, built as the game builds
// them (the boot object's panels, the play scene, the menu): of what the player can see on
// top (what lies behind a full-screen backdrop does not count), no two texts or buttons
// overlap unless one is part of the other, and everything a player reads or presses lies
// inside the screen. A hint is raised on every screen, so the hint line is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Resources.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/BallControll.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"
#include "playfield/scene/PlayScene.h"
#include "shell/MenuScene.h"
#include "shell/PausePanels.h"
#include "shell/SelectLevel.h"
#include "shell/SettingPause.h"
#include "shell/services/HintManager.h"
#include "tests/reward/RewardScreensTestKit.h"
#include "ui/UIManager.h"

using platform::GameObject;
using platform::Rect;

namespace {

struct Shape {
    int width, height;
};

std::string Name(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// What the player sees of one thing: where it is and what it is.
struct Piece {
    const GameObject* object;
    Rect rect;
    std::string what;
    bool scrolls = false;  // inside a list that scrolls under a mask
};

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b->Parent(); p; p = p->Parent())
        if (p == a) return true;
    return false;
}

bool IsHint(const Piece& piece) {
    for (const GameObject* p = piece.object; p; p = p->Parent())
        if (p->Name() == "HintUI") return true;
    return false;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

std::string Describe(Rect r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return out.str();
}

// Where the letters of a text fall in its rectangle, in screen pixels: a Chinese
// character is one font size wide, a Latin letter or a digit (bold, as the numbers are)
// at most 0.62 of it, a space 0.3; lines are 1.15 font sizes apart. A text longer than its
// rectangle runs out of it, as it does on screen.
Rect Inked(const platform::Text& text, Rect r) {
    platform::UiPlacement placement;
    platform::Canvas* canvas = nullptr;
    if (!platform::RectTransform::PlacementOf(text.gameObject(), placement, &canvas) || !canvas) return {};
    const float em = text.fontSize * canvas->ScaleFactor() * std::fabs(placement.scale.y);
    float widest = 0, width = 0;
    int lines = 1;
    const std::string& s = text.text;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            ++i;
            continue;
        }
        const int bytes = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        width += bytes >= 3 ? 1.0f : c == ' ' ? 0.3f : 0.62f;
        i += static_cast<size_t>(bytes);
    }
    widest = std::max(widest, width) * em * std::fabs(placement.scale.x) / std::fabs(placement.scale.y);
    const float tall = em * 1.15f * static_cast<float>(lines);
    float x = r.x, y = r.y;
    if (text.align == platform::TextAlign::Center) x += (r.w - widest) / 2;
    if (text.align == platform::TextAlign::Right) x += r.w - widest;
    if (text.verticalAlign == platform::TextVerticalAlign::Middle) y += (r.h - tall) / 2;
    if (text.verticalAlign == platform::TextVerticalAlign::Bottom) y += r.h - tall;
    return {x, y, widest, tall};
}

// An image that only a text stands on (a caption's band): read as one with its text.
bool HoldsAText(const GameObject& object) {
    if (object.GetComponent<platform::Button>()) return false;
    bool text = false;
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        if (!child->GetComponent<platform::Text>()) return false;
        text = true;
    }
    return text;
}

// Walks the canvases in the order they are drawn, as the renderer does. A full-screen
// image that takes the pointer is a backdrop: everything drawn before it is behind it.
class Collector {
public:
    explicit Collector(Rect screen) : screen_(screen) {}

    void Add(Piece piece) { pieces_.push_back(std::move(piece)); }

    void Walk() {
        for (const platform::Canvas* canvas : platform::Canvas::Sorted())
            Visit(canvas->gameObject(), screen_, 1, nullptr);
    }
    const std::vector<Piece>& Pieces() const { return pieces_; }

private:
    // `button` is the rectangle of the nearest button up the tree, if any.
    void Visit(const GameObject& object, Rect clip, float alpha, const Rect* button) {
        const auto* rect = object.GetComponent<platform::RectTransform>();
        if (!rect) return;
        if (const auto* group = object.GetComponent<platform::CanvasGroup>(); group && group->IsEnabled())
            alpha *= group->alpha;
        if (alpha <= 0.01f) return;
        const Rect r = rect->ScreenRect();
        const Rect seen = Intersect(r, clip);
        if (const auto* image = object.GetComponent<platform::UiImage>(); image && image->IsEnabled()) {
            if (image->raycastTarget && image->color.a * alpha > 0.3f && r.x <= 0.5f && r.y <= 0.5f &&
                r.x + r.w >= screen_.w - 0.5f && r.y + r.h >= screen_.h - 0.5f)
                pieces_.clear();
        }
        if (seen.w > 0.5f && seen.h > 0.5f && r.w > 0.5f && r.h > 0.5f) {
            if (const auto* text = object.GetComponent<platform::Text>();
                text && text->IsEnabled() && !text->text.empty() && text->color.a * alpha > 0.05f) {
                const Rect ink = Intersect(Inked(*text, r), clip);
                if (ink.w > 0.5f && ink.h > 0.5f)
                    pieces_.push_back({&object, ink, "text \"" + text->text + "\"", Masked(clip)});
            }
            if (const auto* image = object.GetComponent<platform::UiImage>();
                image && image->IsEnabled() && image->color.a * alpha > 0.3f && HoldsAText(object))
                pieces_.push_back({&object, seen, "band", Masked(clip)});
            if (const auto* image = object.GetComponent<platform::UiImage>();
                image && image->IsEnabled() && button && !Inside(r, *button))
                pieces_.push_back(
                    {&object, seen, "badge", Masked(clip)});  // hung on a button's corner, part of it
            if (const auto* pressed = object.GetComponent<platform::Button>();
                pressed && pressed->IsEnabled() && pressed->IsInteractable())
                pieces_.push_back({&object, seen, "button", Masked(clip)});
        }
        if (object.GetComponent<platform::Button>()) button = &r;
        if (object.GetComponent<platform::RectMask>()) clip = Intersect(clip, r);
        for (const auto& child : object.Children()) {
            if (!child->ActiveInHierarchy() || child->GetComponent<platform::Canvas>()) continue;
            Visit(*child, clip, alpha, button);
        }
    }

    bool Masked(Rect clip) const {
        return clip.x > screen_.x || clip.y > screen_.y || clip.w < screen_.w || clip.h < screen_.h;
    }

    Rect screen_;
    std::vector<Piece> pieces_;
};

class ScreenMatrix : public reward_screens_test::RewardScreens, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        saved_ = {platform::Screen::width, platform::Screen::height};
        platform::Screen::width = GetParam().width;
        platform::Screen::height = GetParam().height;
        RewardScreens::SetUp();
        savedSearch_ = platform::Resources::SearchPath();
        platform::Resources::SetSearchPath({platform::Resources::DefaultDataDir()});  // the shipped levels
        // Every widget the HUD can show, and a balance as long as a player's gets.
        service.Answer("isTaskOpen", true);
        service.Answer("isRankingOpen", true);
        service.Answer("getBeansAmount", int32_t{12345678});
        engine.RegisterScene(1, "play", PlayScene::BuildContent);
        GameControll::levelPlaying = 1;  // the tutorial's level: its caption is up
        Boot();
        Frames(90);
        ASSERT_EQ(ActiveScene(), 1);
        Hud().AirdropControl->Btn_Airdrop->gameObject().SetActive(true);
        Frames(2);
    }
    void TearDown() override {
        RewardScreens::TearDown();
        platform::Resources::SetSearchPath(savedSearch_);
        platform::Screen::width = saved_.width;
        platform::Screen::height = saved_.height;
    }

    Rect ScreenRect() const { return {0, 0, float(GetParam().width), float(GetParam().height)}; }

    // The launch line with the ball count over it: the play field's own text, under the HUD.
    static void AddLaunchLine(Collector& collector) {
        GameControll* controller = GameControll::instane.Get();
        platform::Camera* camera = platform::Camera::Main();
        if (!controller || !camera) return;
        for (const auto* count : {controller->txtSllBallStart.Get(), controller->txtSllBallEnd.Get()}) {
            if (!count || !count->gameObject().ActiveInHierarchy()) continue;
            const float top = count->transform().Position().y + count->characterHeight;
            const platform::Vec2 a = camera->WorldToScreen({-1.5f, top});
            const platform::Vec2 b = camera->WorldToScreen({1.5f, BallControll::kLaunchY - 0.3f});
            collector.Add(
                {&count->gameObject(), {a.x, a.y, b.x - a.x, b.y - a.y}, "launch line and ball count"});
        }
    }

    // What the player sees now, with a hint raised over it.
    void Check(const std::string& screen) {
        HintManager::AddHint("已领取 300 金豆");
        Frames(1);
        Collector collector(ScreenRect());
        AddLaunchLine(collector);
        collector.Walk();
        const auto& pieces = collector.Pieces();
        const std::string at = screen + " at " + Name(GetParam());
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                [](const Piece& p) { return p.object->Name() == "Content"; }))
            << at << ": the hint is not on top";
        const Rect all = ScreenRect();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            const Rect r = a.rect;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= all.w + 0.5f &&
                        r.y + r.h <= all.h + 0.5f)
                << at << ": " << a.what << " " << PathOf(*a.object) << " leaves the screen " << Describe(r);
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
                    continue;
                // A list that fills the screen (the level map) leaves a hint no clear place.
                if ((IsHint(a) && b.scrolls) || (IsHint(b) && a.scrolls)) continue;
                const Rect both = Intersect(a.rect, b.rect);
                EXPECT_FALSE(both.w > 0.5f && both.h > 0.5f)
                    << at << ": " << a.what << " " << PathOf(*a.object) << " " << Describe(a.rect)
                    << " overlaps " << b.what << " " << PathOf(*b.object) << " " << Describe(b.rect);
            }
        }
        Frames(100);  // the hint goes before the next screen
    }

    void Click(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        std::string error;
        ASSERT_TRUE(platform::ClickButtonOn(*object, error)) << error;
        Frames(30);
    }

    Shape saved_{};
    std::vector<std::string> savedSearch_;
    platform::PhysicsWorld physics{engine};
};

}  // namespace

TEST_P(ScreenMatrix, ThePlayScreensKeepTheirPartsApartAndOnScreen) {
    Check("the play screen");
    Click("Canvas/ButtonPause");
    Check("the pause panel");
    Click("Bootrap/ShellCanvas/PanelPause/ButHowtoPlay");
    Check("the help pages");
    Click("Bootrap/ShellCanvas/PanelPause/PanelHowtoPlay/ButClose");
    Click("Bootrap/ShellCanvas/PanelPause/ButRetry");
    Check("the replay confirmation");
    Click("Bootrap/ShellCanvas/PanelPause/PanelBackToRetry/ButNo");
    Click("Bootrap/ShellCanvas/PanelPause/ButtonMenu");
    Check("the back-to-menu confirmation");
    Click("Bootrap/ShellCanvas/PanelPause/PanelBackToMenu/ButNo");
    Click("Bootrap/ShellCanvas/PanelPause/ButContinue");

    GameControll* controller = GameControll::instane.Get();
    ASSERT_NE(controller, nullptr);
    for (bool win : {true, false}) {
        ControlEndgame::win = win;
        controller->star = win ? 2 : 0;
        controller->panelEndgame->SetActive(true);
        Frames(400);  // the staging over: stars, score and every button up
        Check(win ? "the level-end screen, won" : "the level-end screen, lost");
        controller->panelEndgame->SetActive(false);
    }
    controller->panelContinue->SetActive(true);
    Frames(30);
    Check("the revive panel");
    controller->panelContinue->SetActive(false);
}

// "Ready" is drawn over the board (the world is drawn before every canvas) and under every
// panel: the play screen's own, the reward HUD, the reward dialog, the withdrawal screens
// and the pause panel.
TEST_P(ScreenMatrix, ReadyStandsOverTheBoardAndUnderEveryPanel) {
    GameObject* ready = GameObject::Find("Bootrap/ShellCanvas/ReadyUI/Word");
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(ready->ActiveInHierarchy()) << "opened at the level's start";
    const std::pair<const char*, const char*> panels[] = {{"RewardHudCanvas", "RedpacketMainUI"},
                                                          {"RewardCanvas", "RedpacketADUI"},
                                                          {"Canvas", "RedpacketWithdrawalUI"},
                                                          {"ShellCanvas", "PanelPause"}};
    GameControll* controller = GameControll::instane.Get();
    ASSERT_NE(controller, nullptr);
    std::vector<GameObject*> objects = {controller->panelEndgame.Get()};
    for (const auto& [canvas, name] : panels) objects.push_back(PanelObject(canvas, name));
    for (GameObject* object : objects) {
        ASSERT_NE(object, nullptr);
        const std::string panel = object->Name();
        object->SetActive(true);
        EXPECT_LT(shell_test::DrawnAt(*ready), shell_test::DrawnAt(*object)) << panel;
        object->SetActive(false);
    }
}

TEST_P(ScreenMatrix, TheRewardScreensKeepTheirPartsApartAndOnScreen) {
    FreshOffers();
    Click("Bootrap/RewardHudCanvas/RedpacketMainUI/Lucky/Btn_Item");
    ASSERT_TRUE(DialogOpen());
    Check("the reward dialog");
    Dialog().gameObject().SetActive(false);

    UIManager::Instance()->Open(BoxUI::NAME);
    Frames(60);
    Check("the treasure box");
    Click("Bootrap/RewardCanvas/BoxUI/Card/BtnOpenBox");
    Frames(150);
    Check("the treasure box, opened");
    UIManager::Instance()->Close(BoxUI::NAME);

    for (const char* panel :
         {"RedpacketFlyUI", "RedpacketFlyUI1", "RedpacketFlyUI2", "RedpacketLimitedTimeUI"}) {
        UIManager::Instance()->Open(panel);
        Frames(60);
        GameObject* object = PanelObject("RewardCanvas", panel);
        ASSERT_TRUE(object && object->ActiveSelf()) << panel;
        Check(std::string("the panel ") + panel);
        UIManager::Instance()->Close(panel);
        Frames(2);
    }

    Deliver("open_withdraw_page", {{"from", "bonus"}});
    Frames(30);
    Check("the withdrawal screen");
    Click("Bootrap/Canvas/RedpacketWithdrawalUI/WithdrawalRecordBtn");
    Check("the withdrawal records");
}

TEST_P(ScreenMatrix, TheMenuKeepsItsPartsApartAndOnScreen) {
    engine.LoadScene(MenuScene::kBuildIndex);
    Frames(30);
    ASSERT_EQ(ActiveScene(), MenuScene::kBuildIndex);
    Check("the menu");
    const std::string at = Name(GetParam());
    // The top bar stands on the screen's top edge and the map starts under it; the map
    // stands in the middle, however wide the screen.
    const Rect bar =
        GameObject::Find("Canvas/PanelStart/TopBar")->GetComponent<platform::RectTransform>()->ScreenRect();
    const Rect map =
        GameObject::Find("Canvas/PanelStart/LevelMap")->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_NEAR(bar.y, 0, 0.5f) << at << ": a strip above the top bar";
    EXPECT_LE(bar.y + bar.h, map.y + 0.5f) << at << ": the top bar over the map";
    float left = 1e9f, right = -1e9f;
    std::vector<SelectLevel*> cells;
    GameObject::Find("Canvas/PanelStart/LevelMap")->GetComponentsInChildren<SelectLevel>(cells, false);
    ASSERT_FALSE(cells.empty());
    for (SelectLevel* cell : cells) {
        const Rect r = cell->gameObject().GetComponent<platform::RectTransform>()->ScreenRect();
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
    }
    EXPECT_NEAR(left, float(GetParam().width) - right, 1.0f) << at << ": the map is off the middle";

    Click("Canvas/PanelStart/TopBar/ButtonSetting");
    Check("the menu's settings");
    Click("Canvas/PanelSetting/Box/ButtonClose");
    Click("Canvas/PanelStart/TopBar/ButtonOutGame");
    Check("the quit confirmation");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenMatrix,
                         ::testing::Values(Shape{540, 960}, Shape{720, 1280}, Shape{1080, 1920},
                                           Shape{1080, 2340}, Shape{1440, 3120}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });
