#include "shell/GameMusic.h"

#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "shell/BackDeviceStart.h"
#include "shell/services/BackKeyStatus.h"
#include "ui/UIManager.h"

namespace {

constexpr int kPlayScene = 1;
constexpr int kMenuScene = 2;
// The long-lived panels the music steps back for, in either scene.
constexpr std::string_view kDialogs[] = {
    "RedpacketADUI",         "BoxUI", "PanelPause", "RedpacketWithdrawalUI", "RedpacketWithdrawalRecordUI",
    "RedpacketLimitedTimeUI"};
// The menu's own settings panel (off while closed, so found beside the start menu).
platform::GameObject* MenuSettings() {
    platform::GameObject* start = platform::GameObject::Find("PanelStart");
    return start && start->Parent() ? start->Parent()->FindChild("PanelSetting") : nullptr;
}

}  // namespace

void GameMusic::DeclareRefs(platform::RefList& refs) {
    refs(menuSettings_);
}

void GameMusic::OnCreate() {
    platform::SoundDevice& device = platform::Sound();
    menu_ = device.FindClip("musicMenu");
    play_ = device.FindClip("musicPlay");
}

GameMusic::Track GameMusic::Wanted(const platform::GameObject* menuSettings) {
    const platform::Scene* scene = platform::Engine::Current().ActiveScene();
    const int index = scene ? scene->BuildIndex() : -1;
    if (index != kPlayScene && index != kMenuScene) return Track::None;
    // A game whose time stands still is covered or stopped: a video or the service's page
    // over it (the runner holds the game's time under them), a frozen end of play.
    bool dialog = platform::Time::timeScale == 0;
    if (const UIManager* panels = UIManager::Instance())
        for (std::string_view name : kDialogs) dialog = dialog || panels->IsOpening(name);
    if (index == kMenuScene) {
        // The quit confirmation and the settings panel are the menu scene's own.
        dialog = dialog || BackDeviceStart::status == BackDeviceStart::kQuitConfirm ||
                 (menuSettings && menuSettings->ActiveInHierarchy());
        return dialog ? Track::MenuQuiet : Track::Menu;
    }
    // Every screen of play over the board says so in the back key's status: the pause
    // panel and what it opens, the revive, the level end and its staging.
    dialog = dialog || BackDeviceGameStatus::status != BackDeviceGameStatus::kPlaying;
    return dialog ? Track::PlayQuiet : Track::Play;
}

platform::ClipId GameMusic::Clip(Track track) const {
    switch (track) {
        case Track::Menu:
        case Track::MenuQuiet:
            return menu_;
        case Track::Play:
        case Track::PlayQuiet:
            return play_;
        case Track::None:
            break;
    }
    return {};
}

void GameMusic::OnUpdate() {
    platform::SoundDevice& device = platform::Sound();
    // Looked up again only when the one found went with its scene.
    const platform::Scene* scene = platform::Engine::Current().ActiveScene();
    if (!menuSettings_ && scene && scene->BuildIndex() == kMenuScene) menuSettings_ = MenuSettings();
    const Track wanted = Wanted(menuSettings_.Get());
    if (wanted != playing_) {
        const platform::ClipId now = Clip(playing_);
        const bool sameLoop = now == Clip(wanted);
        playing_ = wanted;
        // A dialog turns the loop down where it stands; another scene's loop starts anew.
        if (sameLoop) {
            if (now.Valid()) device.SetVolume(now, Quiet(playing_) ? kQuietVolume : 1.0f);
            return;
        }
        if (now.Valid()) device.Stop(now);
        Start(device);
        return;
    }
    // A loop that has run out starts again.
    if (const platform::ClipId now = Clip(playing_); now.Valid() && !device.IsPlaying(now)) Start(device);
}

void GameMusic::Start(platform::SoundDevice& device) {
    // The loops are the last clips made at start-up: until then the music waits (it is
    // asked again next frame), and nothing else does.
    const platform::ClipId clip = Clip(playing_);
    if (!clip.Valid() || !device.ClipReady(clip)) return;
    device.SetVolume(clip, Quiet(playing_) ? kQuietVolume : 1.0f);
    device.Play(clip);
}

bool GameMusic::Quiet(Track track) {
    return track == Track::MenuQuiet || track == Track::PlayQuiet;
}

void GameMusic::OnDisable() {
    if (const platform::ClipId now = Clip(playing_); now.Valid()) platform::Sound().Stop(now);
    playing_ = Track::None;
}
