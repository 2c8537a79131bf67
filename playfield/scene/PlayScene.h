#pragma once
// The play scene (build index 1): the board, its walls and triggers, the pool holder with
// every template, the controller, and the HUD.
namespace platform {
class Scene;
}

namespace PlayScene {

// The scene as the program runs it: the content below, plus the runner's hooks (the
// command line's --level, taken once per run, and the "play" and "ball" sections of the
// state snapshot).
void Build(platform::Scene& scene);

// The next build plays this level (the command line's --level): the program hands it
// over at set-up, once per run.
void StartOnLevel(int level);

// The scene alone, for runs without the runner (benchmarks).
void BuildContent(platform::Scene& scene);

}  // namespace PlayScene
