#pragma once
// The nine help pages: pictures painted by the game with the same shapes and colours as
// the board, and a caption for each, one thing a new player needs per page. The numbers in
// a picture (on its squares, the score) are not painted: the help viewer writes them over
// it in the game's own font, as the board writes its squares' numbers.
#include <string>
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {
class SpriteAtlas;
}

namespace HelpPages {

inline constexpr int kPages = 9;
inline constexpr float kSize = 760;  // the picture's side on the canvas
inline constexpr int kPixels = 380;  // the picture's side as painted

// A number written over a picture: its middle in the picture's pixels (from the top
// left, as painted), the height of its box in those pixels, and its colour.
struct Label {
    platform::Vec2 centre;
    float height = 0;
    int number = 0;
    platform::Color color;
};
// The most numbers one page writes.
inline constexpr int kMaxLabels = 16;

// "tut1" ... "tut9"; pages count from 1.
std::string SpriteName(int page);
// The numbers of a page, at most kMaxLabels; none for a page out of range.
std::vector<Label> Labels(int page);
const char* Caption(int page);
void Paint(platform::SpriteAtlas& atlas);

}  // namespace HelpPages
