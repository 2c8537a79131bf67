#include "shell/Loading.h"

#include "platform/core/Engine.h"

void Loading::OnEnable() {
    StartRoutine(LoadSceneAsync(kPlayScene));
}

platform::Routine Loading::LoadSceneAsync(int buildIndex) {
    std::shared_ptr<platform::AsyncLoad> load = platform::Engine::Current().LoadSceneAsync(buildIndex);
    // The record is held here: the engine drops its own once the load completes.
    while (!load->isDone) co_await platform::NextFrame();
}
