#pragma once
// Draws a named sprite of the game's art, centred on its object, sized in world units
// and scaled and rotated with the object's transform.
#include <cstdint>
#include <string>

#include "platform/graphics/Visual.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Visual> {
public:
    SpriteRenderer() : ComponentOf(VisualKind::Sprite) {}
    std::string sprite;  // name in the sprite atlas; empty draws nothing
    Vec2 size{1, 1};     // world units before the object's scale
    // Fills part of the sprite only (a radial or horizontal fill), 1 = whole.
    float fillAmount = 1;

    // The sprite of that name in the atlas; nullptr when there is none. Kept from the last
    // call while the name and the atlas stay the same, so drawing compares a short name
    // instead of looking it up every frame.
    const Sprite* SpriteIn(const SpriteAtlas& atlas) const {
        if (sprite.empty()) return nullptr;
        if (&atlas != cachedAtlas_ || atlas.Version() != cachedVersion_ || sprite != cachedName_) {
            cachedAtlas_ = &atlas;
            cachedVersion_ = atlas.Version();
            cachedName_ = sprite;
            cachedSprite_ = atlas.Find(sprite);
        }
        return cachedSprite_;
    }

private:
    mutable const SpriteAtlas* cachedAtlas_ = nullptr;
    mutable uint64_t cachedVersion_ = 0;
    mutable std::string cachedName_;
    mutable const Sprite* cachedSprite_ = nullptr;
};

}  // namespace platform
