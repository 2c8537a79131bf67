#include "shell/MenuTitle.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Utf8.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/PlayColours.h"

using platform::Vec2;

namespace {

// The game's name, lettered one character a square.
constexpr std::string_view kName = "弹球闯关";
// The squares' colours by their place in the board's palette: red, yellow, blue, green.
constexpr size_t kColours[MenuTitle::kLetters] = {0, 7, 1, 2};
constexpr float kBall = 36;
constexpr float kRound = MenuTitle::kHop * 2 * (MenuTitle::kLetters - 1);  // there and back
constexpr float kWave = kRound * 8 / 11;                                   // seconds of one sway of the row
// The clock goes round after eight of the ball's rounds, eleven sways, and so stays short
// (and precise) however long the menu is up.
constexpr float kPeriod = kRound * 8;

// The square the ball stands on after `hop` hops: there and back along the row.
int Stop(int hop) {
    constexpr int kRound = 2 * (MenuTitle::kLetters - 1);
    const int at = hop % kRound;
    return at < MenuTitle::kLetters ? at : kRound - at;
}

float TileX(int tile) {
    return (float(tile) - (MenuTitle::kLetters - 1) / 2.0f) * MenuTitle::kPitch;
}

}  // namespace

float MenuTitle::TileY(int tile, float t) {
    const float sway = kSway * std::sin(6.2831853f * t / kWave + 0.9f * float(tile));
    // The square the ball has just landed on gives under it and comes back.
    const int hop = int(t / kHop);
    const float since = t / kHop - float(hop);
    float give = 0;
    if (Stop(hop) == tile && since < 0.35f) {
        const float k = 1 - since / 0.35f;
        give = kGive * k * k;
    }
    return sway - give;
}

Vec2 MenuTitle::BallAt(float t) {
    const int hop = int(t / kHop);
    const float f = t / kHop - float(hop);
    const int from = Stop(hop), to = Stop(hop + 1);
    const float x = TileX(from) + (TileX(to) - TileX(from)) * f;
    const float ground = TileY(from, t) + (TileY(to, t) - TileY(from, t)) * f;
    return {x, ground + kTile / 2 + kBall / 2 + 4 * kHopHigh * f * (1 - f)};
}

MenuTitle* MenuTitle::Build(platform::UiBuilder& bar, float y) {
    platform::UiNode title = bar.Rect("Title", kPitch * kLetters, kTile).At(0, y);
    auto* art = title.Object()->AddComponent<MenuTitle>();
    platform::UiBuilder in = title.Inside();
    size_t pos = 0;
    for (int i = 0; i < kLetters; ++i) {
        const size_t start = pos;
        char32_t codepoint = 0;
        platform::NextCodepoint(kName, pos, codepoint);
        const PlayColours::Piece& piece = PlayColours::kPieces[kColours[i]];
        platform::UiNode tile =
            in.Image("Letter" + std::to_string(i + 1),
                     platform::ImageDef{.sprite = "title_tile", .color = piece.fill, .raycastTarget = false},
                     kTile, kTile)
                .At(TileX(i), 0);
        platform::UiNode letter = tile.Inside().Text(
            "Text", platform::TextDef{.text = std::string(kName.substr(start, pos - start)),
                                      .fontSize = 80,
                                      .color = piece.digit,
                                      .bold = true});
        letter.Size(kTile, kTile).At(0, 4);
        art->tiles[size_t(i)] = &tile.Rect();
    }
    // Under the ball: each dot where the ball was a moment before, smaller and fainter.
    for (int k = 0; k < kTrail; ++k) {
        const float side = kBall * (0.8f - 0.15f * float(k));
        platform::UiNode dot = in.Image(
            "Trail" + std::to_string(k + 1),
            platform::ImageDef{
                .sprite = "title_ball", .color = {1, 1, 1, 0.45f - 0.13f * float(k)}, .raycastTarget = false},
            side, side);
        art->trail[size_t(k)] = &dot.Rect();
    }
    platform::UiNode ball =
        in.Image("Ball", platform::ImageDef{.sprite = "title_ball", .raycastTarget = false}, kBall, kBall);
    art->ball = &ball.Rect();
    art->Place();  // in place from the first frame
    return art;
}

void MenuTitle::DeclareRefs(platform::RefList& refs) {
    for (auto& tile : tiles) refs(tile);
    for (auto& dot : trail) refs(dot);
    refs(ball);
}

void MenuTitle::OnUpdate() {
    t_ += platform::Time::unscaledDeltaTime;
    if (t_ >= kPeriod) t_ -= kPeriod;
    Place();
}

void MenuTitle::Place() {
    for (int i = 0; i < kLetters; ++i)
        if (platform::RectTransform* tile = tiles[size_t(i)].Get())
            tile->anchoredPosition = {TileX(i), TileY(i, t_)};
    if (platform::RectTransform* b = ball.Get()) b->anchoredPosition = BallAt(t_);
    for (int k = 0; k < kTrail; ++k)
        if (platform::RectTransform* dot = trail[size_t(k)].Get()) {
            // The clock goes round, and so does the ball: a moment before 0 is near the end.
            float then = t_ - kTrailLag * float(k + 1);
            if (then < 0) then += kPeriod;
            dot->anchoredPosition = BallAt(then);
        }
}
