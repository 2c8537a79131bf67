#pragma once
// Scene 2, the menu. Until the start menu and the level map are built it is a placeholder
// that says so, with one button back to play (through a loading panel, as the level map
// will load the play scene).
namespace platform {
class Scene;
}

namespace MenuScene {

inline constexpr int kBuildIndex = 2;
// The level map's rows, five levels to a row: one cell for every level the game ships.
inline constexpr int kLevelMapRows = 100;
inline constexpr int kLevelsPerMapRow = 5;

void Build(platform::Scene& scene);

}  // namespace MenuScene
