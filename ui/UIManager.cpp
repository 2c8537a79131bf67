/*
 * Keeps a map from object name to panel, filled by Init, and switches those panels on and off.
 * Open and Close share FindPanel, which logs a failed lookup, and they return early on null. Keys
 * are copied at registration, so renaming an object later does not change the name to open it by.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

void UIManager::Init() {
    MonoSingleton<UIManager>::Init();
    for (size_t i = 0; i < UIList.size(); ++i) {
        UIBase* panel = UIList[i].Get();
        if (!panel) {
            platform::Log::Error("UIManager: UIList entry " + std::to_string(i) + " has no panel; skipped");
            continue;
        }
        const std::string& name = panel->gameObject().Name();
        // try_emplace keeps the first entry: for panels A, B, A, C the map ends up with A and B.
        if (!_uis.try_emplace(name, panel).second) {
            platform::Log::Error("UIManager: two panels are named " + name +
                                 "; the panels after the second one stay unregistered");
            return;
        }
    }
}

UIBase* UIManager::FindPanel(std::string_view uiname) const {
    // The map's std::less<> lets find take the string_view without building a string.
    auto it = _uis.find(uiname);
    if (it == _uis.end()) {
        platform::Log::Error("Can't find ui with name:" + std::string(uiname));
        return nullptr;
    }
    UIBase* panel = it->second.Get();
    if (!panel) platform::Log::Error("UIManager: the panel " + std::string(uiname) + " has been destroyed");
    return panel;
}

void UIManager::Open(std::string_view uiname) {
    UIBase* panel = FindPanel(uiname);
    if (!panel) return;
    // On before Init and Open, so both run with the panel active.
    panel->gameObject().SetActive(true);
    // Close leaves the name listed, so reopening skips Init and runs only Open.
    if (std::find(_openedList.begin(), _openedList.end(), uiname) == _openedList.end()) {
        panel->Init();
        _openedList.emplace_back(uiname);
    }
    panel->Open();
}

void UIManager::Close(std::string_view uiname) {
    UIBase* panel = FindPanel(uiname);
    if (!panel) return;
    // The object is already off when the panel's Close runs.
    panel->gameObject().SetActive(false);
    panel->Close();
}

bool UIManager::IsOpening(std::string_view uiname) const {
    auto it = _uis.find(uiname);
    if (it == _uis.end()) return false;
    const UIBase* panel = it->second.Get();
    // The panel's own flag: a panel whose parent is off still counts as open.
    return panel && panel->gameObject().ActiveSelf();
}

void UIManager::DeclareRefs(platform::RefList& refs) {
    for (auto& panel : UIList) refs(panel);
}
