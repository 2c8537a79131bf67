#pragma once
// Scene 0, the boot scene: the boot object "Bootrap" with the panel manager, the remote
// settings and the canvas of the panels that live for the whole run (the hint message);
// the sound service; the reward service's receiver. Boot moves on to the play scene by
// itself (Bootrap.h).
namespace platform {
class Scene;
}

namespace BootScene {

inline constexpr int kBuildIndex = 0;

void Build(platform::Scene& scene);

}  // namespace BootScene
