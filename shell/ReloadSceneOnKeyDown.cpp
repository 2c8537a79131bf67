#include "shell/ReloadSceneOnKeyDown.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"

void ReloadSceneOnKeyDown::OnUpdate() {
    if (!platform::Input().KeyDown(reloadKey)) return;
    platform::Engine& engine = platform::Engine::Current();
    platform::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    platform::Log::Debug("reloading scene " + std::to_string(scene->BuildIndex()));
    engine.LoadScene(scene->BuildIndex());
}
