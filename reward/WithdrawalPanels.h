#pragma once
// The withdrawal screen and the withdrawal records screen, built on the canvas of the
// long-lived panels and registered with the panel manager under their names. Both
// start switched off.
class UIManager;
namespace platform {
class GameObject;
}

namespace WithdrawalPanels {

void Build(platform::GameObject& canvas, UIManager& panels);

}  // namespace WithdrawalPanels
