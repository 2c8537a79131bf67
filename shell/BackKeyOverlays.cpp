#include "shell/BackKeyOverlays.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/widgets/WidgetAutomation.h"

namespace BackKeyOverlays {
namespace {

// Top-most first: the withdrawal screens' canvas is drawn above the reward canvas, and on
// the reward canvas the dialog above the screens that open it.
const struct {
    const char* panel;
    const char* closeButton;
} kOverlays[] = {
    {"RedpacketWithdrawalRecordUI", "CloseBtn"},
    {"RedpacketWithdrawalUI", "CloseBtn"},
    {"RedpacketADUI", "Card/Btn_Close"},
    {"RedpacketLimitedTimeUI", "Card/BtnClose"},
    {"BoxUI", "Card/BtnClose"},
    {"PanelSetting", "Box/ButtonClose"},
};

}  // namespace

bool CloseTop() {
    for (const auto& overlay : kOverlays) {
        platform::GameObject* panel = platform::GameObject::Find(overlay.panel);
        if (!panel || !panel->ActiveInHierarchy()) continue;
        platform::GameObject* close = panel->FindChild(overlay.closeButton);
        std::string why;
        if (!close || !platform::ClickButtonOn(*close, why))
            platform::Log::Debug(std::string("back key: ") + overlay.panel + " cannot be closed now");
        return true;
    }
    return false;
}

}  // namespace BackKeyOverlays
