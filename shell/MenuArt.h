#pragma once
// The shell's own sprites: the menu's and the pause panel's icons, the level map's
// frontier glow and the help pages.
namespace platform {
class SpriteAtlas;
}

namespace MenuArt {

void Paint(platform::SpriteAtlas& atlas);

}  // namespace MenuArt
