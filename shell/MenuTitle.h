#pragma once
// The menu's title art: the game's name lettered on four squares of the board's colours,
// one character a square, with a ball hopping from square to square along the top; each
// square gives a little as the ball lands on it (a short trail behind the ball), and the row sways on a slow
// wave. Its own arithmetic on the frame clock, nothing random, and nothing allocated as it moves.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class RectTransform;
class UiBuilder;
}  // namespace platform

class MenuTitle : public platform::BehaviourOf<MenuTitle> {
public:
    static constexpr int kLetters = 4;
    static constexpr float kTile = 112;        // a square's side, canvas units
    static constexpr float kPitch = 128;       // from one square's middle to the next
    static constexpr float kHop = 0.55f;       // seconds of one hop of the ball
    static constexpr float kHopHigh = 22;      // how far above the squares it goes
    static constexpr float kSway = 5;          // the wave's height
    static constexpr float kGive = 9;          // how far a square gives under the landing ball
    static constexpr int kTrail = 3;           // fading dots behind the ball
    static constexpr float kTrailLag = 0.05f;  // seconds behind it, dot to dot

    // Builds the title in the bar, its middle `y` units above the bar's.
    static MenuTitle* Build(platform::UiBuilder& bar, float y);

    std::array<platform::Ref<platform::RectTransform>, kLetters> tiles;
    platform::Ref<platform::RectTransform> ball;
    std::array<platform::Ref<platform::RectTransform>, kTrail> trail;

    // Where a square's middle stands and where the ball is, `t` seconds in.
    static float TileY(int tile, float t);
    static platform::Vec2 BallAt(float t);

    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    void Place();
    float t_ = 0;
};
