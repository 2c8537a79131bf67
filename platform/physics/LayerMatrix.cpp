/*
 * Writes both mirrored bits of a pair together, so the order of the layers never matters: for 2
 * and 5, bit 5 of row 2 and bit 2 of row 5.
 */
#include "platform/physics/LayerMatrix.h"

namespace platform {

void LayerMatrix::Reset() {
    for (uint32_t& row : rows_) row = 0xFFFFFFFFu;
}

void LayerMatrix::SetCollides(int a, int b, bool collide) {
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

}  // namespace platform
