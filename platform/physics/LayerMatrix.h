#pragma once
// Which of the 32 object layers collide with which: a symmetric 32 x 32 table of bits,
// all colliding when a world starts.
#include <cstdint>

namespace platform {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix() { Reset(); }
    void Reset();

    static bool IsValid(int layer) { return layer >= 0 && layer < kLayerCount; }
    // Both layers must be valid (callers check).
    bool Collides(int a, int b) const { return (rows_[a] >> b) & 1u; }
    void SetCollides(int a, int b, bool collide);

private:
    uint32_t rows_[kLayerCount];
};

}  // namespace platform
