#pragma once
// The game's art, painted in code at start-up: the pieces of the board in their eight
// colours, balls, stars, items, buttons, panels and icons. Sprites are named here and
// looked up by these names everywhere else.
#include <array>
#include <string_view>

#include "platform/foundation/Math.h"

namespace platform {
class SpriteAtlas;
}

namespace GameArt {

// The eight colours of a numbered piece, by its number mod 8: red, blue, green, purple,
// orange, pink, light yellow, yellow. Chosen far apart in hue and lightness so that
// neighbours on the board never look alike.
struct PieceColour {
    std::string_view name;
    platform::Color color;
};
const std::array<PieceColour, 8>& PieceColours();

// Paints every sprite into the atlas (which the caller then builds on its device).
void Paint(platform::SpriteAtlas& atlas);

}  // namespace GameArt
