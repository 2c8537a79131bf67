#pragma once
// The play screen's HUD: one canvas over the board, laid out top to bottom as it stands
// on screen, with its controls bound to the controller and its references handed to it.
class GameControll;

namespace PlayHud {

// Seconds the speed-up indicator stays up once shown.
inline constexpr float kX2Seconds = 1.5f;

void Build(GameControll& controller);

}  // namespace PlayHud
