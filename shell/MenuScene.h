#pragma once
// Scene 2, the menu: the start menu with the level map, the settings panel, the quit
// confirmation and the loading panel that starts a level.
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
