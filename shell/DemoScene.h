#pragma once
// A small scene of the engine at work, shown until the play field takes scene 1 over:
// balls bouncing among numbered squares that count down and break.
namespace platform {
class Scene;
}

namespace DemoScene {

// Builds the scene. After `seconds` of game time it logs a summary and asks the runner
// to stop (0: runs until closed).
void Build(platform::Scene& scene, float seconds);

}  // namespace DemoScene
