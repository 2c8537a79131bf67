// The reward HUD stays off the board and the launcher on the screens players hold: the
// headless 540 x 960, a tall phone and a wider tablet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RewardScreensTestKit.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Graphic.h"

using reward_screens_test::RewardScreens;

namespace {

// The play field as the play scene lays it out: the camera's half height (the scene's,
// or more where that would not show the field's whole width), and the board from the
// outer faces of its side and top walls down to the bottom under the launcher.
constexpr float kOrthographicSize = 8.9f;
constexpr float kFieldHalfWidth = 5.15f;
constexpr float kBoardHalfWidth = 5.05f;
constexpr float kBoardTop = 5.6f;
constexpr float kBoardBottom = -5.875f;

struct ScreenSize {
    int width, height;
};

class RewardHudLayout : public RewardScreens, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        saved_ = {platform::Screen::width, platform::Screen::height};
        platform::Screen::width = GetParam().width;
        platform::Screen::height = GetParam().height;
        // Every widget as it can appear, the air-drop and the task and ranking buttons included.
        service.Answer("isTaskOpen", true);
        service.Answer("isRankingOpen", true);
        Boot();
        Hud().AirdropControl->Btn_Airdrop->gameObject().SetActive(true);
    }
    void TearDown() override {
        platform::Screen::width = saved_.width;
        platform::Screen::height = saved_.height;
        RewardScreens::TearDown();
    }
    ScreenSize saved_{};
};

bool Overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Everything drawn under `object`, except the effects that fly across on purpose.
void Drawn(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    const std::string& name = object.Name();
    if (name == "BallRedPacket" || name == "Fly_Redpacket" || name == "CoinFlight") return;
    if (object.GetComponent<platform::Graphic>()) out.push_back(&object);
    for (const auto& child : object.Children()) Drawn(*child, out);
}

}  // namespace

TEST_P(RewardHudLayout, NothingOfTheHudCoversTheBoard) {
    auto* camera = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize =
        std::max(kOrthographicSize, kFieldHalfWidth * float(GetParam().height) / float(GetParam().width));
    const platform::Vec2 topLeft = camera->WorldToScreen({-kBoardHalfWidth, kBoardTop});
    const platform::Vec2 bottomRight = camera->WorldToScreen({kBoardHalfWidth, kBoardBottom});
    const platform::Rect board{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const platform::Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};

    std::vector<platform::GameObject*> drawn;
    Drawn(Hud().gameObject(), drawn);
    ASSERT_GT(drawn.size(), 20u);
    for (platform::GameObject* object : drawn) {
        const platform::Rect r = object->GetComponent<platform::RectTransform>()->ScreenRect();
        if (r.w <= 0 || r.h <= 0) continue;
        EXPECT_FALSE(Overlap(r, board))
            << object->Name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.w + 0.5f &&
                    r.y + r.h <= screen.h + 0.5f)
            << object->Name() << " leaves the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardHudLayout,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{720, 1280},
                                           ScreenSize{1080, 2340}, ScreenSize{1440, 3120},
                                           ScreenSize{1536, 2048}));
