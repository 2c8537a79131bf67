/*
 * Gives the running app a `key` script command and a state section named "shell". ShellSection
 * assembles that section from live scene objects and static statuses, and takes in the results of
 * MapSection and OpenPanels. Nothing is kept between calls: the objects are looked up again each
 * time, so a scene change needs no re-registration. Objects that are not there come out as null,
 * zero or an empty list.
 */
#include "shell/ShellAutomation.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/widgets/RectTransform.h"
#include "shell/BackDeviceGame.h"
#include "shell/BackDeviceStart.h"
#include "shell/HowtoPlay.h"
#include "shell/LevelMap.h"
#include "shell/LevelRowItem.h"
#include "shell/PausePanels.h"
#include "shell/ReadyUI.h"
#include "shell/SettingPause.h"
#include "ui/UIDynamic.h"

using platform::GameObject;

namespace {

// The shell's panels by object name, whether they belong to the play or the menu scene.
const char* const kPanels[] = {"PanelPause", "PanelHowtoPlay", "PanelBackToRetry", "PanelBackToMenu",
                               "ReadyUI", "PanelSetting", "PanelOutGame", "PanelLoading",
                               // The reward overlays the back key closes first.
                               "RedpacketWithdrawalUI", "RedpacketWithdrawalRecordUI", "RedpacketADUI",
                               "RedpacketLimitedTimeUI", "BoxUI"};

// Starts from an explicit array so that no open panel gives [] and not null. No active flag is
// tested here: a panel counts as open when Find returns an object for its name.
nlohmann::json OpenPanels() {
    nlohmann::json open = nlohmann::json::array();
    for (const char* name : kPanels)
        if (GameObject::Find(name)) open.push_back(name);
    return open;
}

// Null means no level map or no list on it; a map with no rows in use still gives an object, with
// "rows" as [].
nlohmann::json MapSection() {
    LevelMap* map = GameObject::FindObjectOfType<LevelMap>();
    if (!map || !map->list) return nullptr;
    const UIDynamic& list = *map->list;
    // Every row in use with its cells left to right, by row number.
    std::map<int, nlohmann::json> rows;
    for (const auto& item : list.useList()) {
        const LevelRowItem* row = item ? item->gameObject().GetComponent<LevelRowItem>() : nullptr;
        if (!row) continue;
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& ref : row->selectLevel) {
            const SelectLevel* cell = ref.Get();
            if (!cell) continue;
            int lit = 0;
            // A star is lit only if it is active and carries the starOn sprite: three active
            // stars, two of them with starOn, give 2.
            for (const auto& star : cell->stars)
                if (star && star->gameObject().ActiveSelf() && star->sprite == cell->starOn) ++lit;
            // Each flag tests its pointer first, so a cell without a lock, button or effect
            // reports false.
            cells.push_back({{"level", cell->ShownLevel()},
                             {"locked", cell->imgLock && cell->imgLock->gameObject().ActiveSelf()},
                             {"tappable", cell->button && cell->button->interactable},
                             {"stars", lit},
                             {"frontier", cell->effect && cell->effect->ActiveSelf()}});
        }
        // Keying by DataIndex sorts the rows: items met as 4, 2, 3 come out as 2, 3, 4. If two
        // items shared an index, the later would replace the earlier.
        rows[item->DataIndex] = {{"row", item->DataIndex}, {"cells", cells}};
    }
    nlohmann::json inUse = nlohmann::json::array();
    for (auto& [index, row] : rows) inUse.push_back(std::move(row));
    return {{"firstVisibleRow", map->FirstVisibleRow()},
            {"rowObjects", list.CreatedCount()},
            {"rows", inUse},
            {"rowCount", map->rowCount}};
}

nlohmann::json ShellSection() {
    const PausePanels::Panels& pause = PausePanels::Current();
    nlohmann::json help = nullptr;
    // Asks for the whole hierarchy, so a viewer that is itself on under a hidden parent still
    // leaves "helpPage" null.
    if (HowtoPlay* viewer = pause.howToPlay.Get(); viewer && viewer->gameObject().ActiveInHierarchy())
        help = viewer->State();
    const platform::Camera* camera = platform::Camera::Main();
    nlohmann::json world = nullptr;
    if (camera) {
        const platform::Rect r = camera->VisibleWorld();
        // Four plain numbers in braces make a JSON array; braces holding only pairs that start
        // with a string, as in the return below, make an object.
        world = {r.x, r.y, r.w, r.h};
    }
    // The pause button stands for the play screen's top band, the limited-time button
    // under it for the reward HUD's: where they are on the screen.
    const auto screenRect = [](const char* path) -> nlohmann::json {
        // Null covers both a missing object and one without a RectTransform.
        if (GameObject* object = GameObject::Find(path))
            if (auto* rect = object->GetComponent<platform::RectTransform>()) {
                const platform::Rect r = rect->ScreenRect();
                return {r.x, r.y, r.w, r.h};
            }
        return nullptr;
    };
    const nlohmann::json pauseButton = screenRect("ButtonPause");
    const nlohmann::json limitTime = screenRect("Bootrap/RewardHudCanvas/RedpacketMainUI/LimitTime");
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
              {"cameraSize", camera ? camera->orthographicSize : 0.0f},
              {"visibleWorld", world},
              {"pauseButton", pauseButton},
              {"limitTime", limitTime}}}};
}

}  // namespace

// Needs a current App. SetUpGame calls it, so a --demo run has neither the command nor the
// section.
void AddShellAutomation() {
    platform::App& app = platform::App::Current();
    app.AddScriptCommand("key", [](const platform::ScriptCommand& command, std::string& error) {
        // The size tests come first because they guard the indexing after them. The cast matters
        // too: isalpha is undefined for a negative char. "key R" passes; "key 7" and "key RR" get
        // the error.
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
