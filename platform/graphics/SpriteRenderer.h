#pragma once
// Draws a named sprite of the game's art, centred on its object, sized in world units
// and scaled and rotated with the object's transform.
#include <string>

#include "platform/graphics/Visual.h"

namespace platform {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Visual> {
public:
    std::string sprite;  // name in the sprite atlas; empty draws nothing
    Vec2 size{1, 1};     // world units before the object's scale
    // Fills part of the sprite only (a radial or horizontal fill), 1 = whole.
    float fillAmount = 1;
};

}  // namespace platform
