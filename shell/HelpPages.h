#pragma once
// The nine help pages: pictures painted by the game with the same shapes as the board,
// and a caption for each, one thing a new player needs per page.
#include <string>

namespace platform {
class SpriteAtlas;
}

namespace HelpPages {

inline constexpr int kPages = 9;
inline constexpr float kSize = 760;  // the picture's side on the canvas
inline constexpr int kPixels = 380;  // the picture's side as painted

// "tut1" ... "tut9"; pages count from 1.
std::string SpriteName(int page);
const char* Caption(int page);
void Paint(platform::SpriteAtlas& atlas);

}  // namespace HelpPages
