#include "shell/ShellAutomation.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "shell/BackDeviceGame.h"
#include "shell/BackDeviceStart.h"
#include "shell/HowtoPlay.h"
#include "shell/LevelMap.h"
#include "shell/PausePanels.h"
#include "shell/ReadyUI.h"
#include "shell/SettingPause.h"
#include "ui/UIDynamic.h"

using platform::GameObject;

namespace {

// The shell's panels by object name, whether they belong to the play or the menu scene.
const char* const kPanels[] = {"PanelPause", "PanelHowtoPlay", "PanelBackToRetry", "PanelBackToMenu",
                               "ReadyUI",    "PanelSetting",   "PanelOutGame",     "PanelLoading"};

nlohmann::json OpenPanels() {
    nlohmann::json open = nlohmann::json::array();
    for (const char* name : kPanels)
        if (GameObject::Find(name)) open.push_back(name);
    return open;
}

nlohmann::json MapSection() {
    LevelMap* map = GameObject::FindObjectOfType<LevelMap>();
    if (!map || !map->list) return nullptr;
    const UIDynamic& list = *map->list;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& item : list.useList())
        if (item) rows.push_back(item->DataIndex);
    return {{"firstVisibleRow", map->FirstVisibleRow()},
            {"rowObjects", list.CreatedCount()},
            {"rowsInUse", rows},
            {"rowCount", map->rowCount}};
}

nlohmann::json ShellSection() {
    const PausePanels::Panels& pause = PausePanels::Current();
    nlohmann::json help = nullptr;
    if (HowtoPlay* viewer = pause.howToPlay.Get(); viewer && viewer->gameObject().ActiveInHierarchy())
        help = viewer->State();
    const platform::Camera* camera = platform::Camera::Main();
    return {{"backGame", BackDeviceGame::status},
            {"backStart", BackDeviceStart::status},
            {"timeScale", platform::Time::timeScale},
            {"sound", SettingPause::sound},
            {"helpPage", help},
            {"readyPlays", pause.readyUI ? pause.readyUI->Plays() : 0},
            {"map", MapSection()},
            {"openPanels", OpenPanels()},
            {"screen",
             {{"width", platform::Screen::width},
              {"height", platform::Screen::height},
              {"cameraSize", camera ? camera->orthographicSize : 0.0f}}}};
}

}  // namespace

void AddShellAutomation() {
    platform::App& app = platform::App::Current();
    app.AddScriptCommand("key", [](const platform::ScriptCommand& command, std::string& error) {
        if (command.args.size() != 1 || command.args[0].size() != 1 ||
            !std::isalpha(static_cast<unsigned char>(command.args[0][0]))) {
            error = "needs one letter, e.g. key R";
            return false;
        }
        platform::Input().InjectKey(command.args[0][0]);
        return true;
    });
    app.AddStateSection("shell", [] { return ShellSection(); });
}
