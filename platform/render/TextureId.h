#pragma once
// Handle of a texture on a drawing device. It carries the generation of its slot, so a
// handle kept after its texture was destroyed is recognised as stale instead of drawing
// whatever texture took the slot over.
#include <cstdint>

namespace platform {

struct TextureId {
    uint32_t index = 0;  // 0: no texture
    uint32_t generation = 0;

    constexpr bool Valid() const { return index != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

}  // namespace platform
