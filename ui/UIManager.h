#pragma once
// Opens and closes the game's panels by the name of their scene object. The panels are
// those listed in UIList by the scene builder; they are registered once, when this object
// becomes the manager instance. No stack or history: several panels may be open at once.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "ui/MonoSingleton.h"
#include "ui/UIBase.h"

class UIManager : public MonoSingleton<UIManager> {
public:
    static constexpr const char* kTypeName = "UIManager";

    UIManager() = default;
    // A copy takes the panel list only; it registers (or not) on its own creation.
    UIManager(const UIManager& other) : MonoSingleton<UIManager>(other), UIList(other.UIList) {}
    UIManager& operator=(const UIManager&) = delete;

    // Registers every panel of UIList under its object's name. Two panels with the same
    // name are a scene error: registration stops at the second one.
    void Init() override;

    // Switches the panel on, runs its Init on the first open, then its Open.
    void Open(std::string_view uiname);
    // Switches the panel off and runs its Close (opened before or not).
    void Close(std::string_view uiname);
    // The panel object's own active flag; false (and silent) for an unknown name.
    bool IsOpening(std::string_view uiname) const;

    void DeclareRefs(platform::RefList& refs) override;

    // Filled by the scene builder before the object is first active; the only source of panels.
    std::vector<platform::Ref<UIBase>> UIList;

private:
    // The registered panel, or nullptr after logging why there is none.
    UIBase* FindPanel(std::string_view uiname) const;

    std::map<std::string, platform::Ref<UIBase>, std::less<>> _uis;
    std::vector<std::string> _openedList;  // panels whose Init has run; never shrinks
};
