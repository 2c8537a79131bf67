#pragma once
// The physics layers of the play field. Pieces react to one another by the layer of the
// other object, so these numbers are shared by the pieces, the balls and the scene builder.
#include <cstdint>

namespace PlayLayers {

inline constexpr int kBall = 9;
// Numbered squares, triangles and bomb squares: the bottom trigger and the board scan look
// for this layer.
inline constexpr int kPiece = 10;
inline constexpr int kBlast = 13;
// What stops the aim line besides the walls.
inline constexpr int kAimStop = 16;
// Removal objects: pieces touched by them vanish without score and keep their board entries.
inline constexpr int kRemoval = 17;
inline constexpr int kBeam = 18;
// The rotating item's deflector: a ball entering it is flung upward.
inline constexpr int kDeflector = 19;
// Item removal: lasers, rotating items and pickups vanish; the danger warning ignores it.
inline constexpr int kItemRemoval = 22;

constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

}  // namespace PlayLayers
