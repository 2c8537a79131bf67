#pragma once
// The revive panel and the level-end screen, built on the play scene's canvas, both off.
// Build the revive panel first: the level-end screen links itself into it.
namespace platform {
class UiBuilder;
}
class GameControll;

namespace LevelEndScreens {
void BuildRevivePanel(platform::UiBuilder& ui, GameControll& controller);
void BuildEndgamePanel(platform::UiBuilder& ui, GameControll& controller);
}  // namespace LevelEndScreens
