#pragma once
// The templates of the 28 pools: every board piece, the ball and every effect, built in
// code as inactive objects under one holder and handed to the pool manager's template
// slots. One builder function per template, in PlayTemplates.cpp.
//
// The board geometry they share is here too: a cell is 0.95 units wide on a 1.05 pitch.
#include <memory>

namespace platform {
class GameObject;
class PhysicsMaterial2D;
}  // namespace platform
class ObjectPoolerManager;

namespace PlayTemplates {

inline constexpr float kCell = 0.95f;   // drawn and solid size of a piece
inline constexpr float kPitch = 1.05f;  // one cell plus the gap
inline constexpr float kBoardWidth = 9 * kPitch;
inline constexpr float kBallRadius = 0.1f;
// Where column blasts and beams stand: the middle of the board.
inline constexpr float kColumnCentreY = 0.59f;

// Builds every template under `holder` (which the caller keeps inactive) and fills the
// manager's template slots. The balls bounce with `ballMaterial`.
void Build(ObjectPoolerManager& pools, platform::GameObject& holder,
           const std::shared_ptr<platform::PhysicsMaterial2D>& ballMaterial);

}  // namespace PlayTemplates
