/*
 * Checks the key each frame and reloads the active scene by its build index, ignoring the key in
 * the boot scene or when no scene is active.
 */
#include "shell/ReloadSceneOnKeyDown.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "shell/PausePanels.h"

void ReloadSceneOnKeyDown::OnUpdate() {
    if (!platform::Input().KeyDown(reloadKey)) return;
    platform::Engine& engine = platform::Engine::Current();
    platform::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (scene->BuildIndex() == kBootScene) {
        // Boot runs once a program: a second boot object would start every service again.
        platform::Log::Debug("not reloading the boot scene; it is still loading the game");
        return;
    }
    platform::Log::Debug("reloading scene " + std::to_string(scene->BuildIndex()));
    // The pause panels live under the boot object and outlast the scene, so they have to be closed
    // separately.
    PausePanels::CloseForReload();
    engine.LoadScene(scene->BuildIndex());
}
