#pragma once
// The reward screens' part of the automation: the snapshot section "reward", with what
// the HUD's widgets show, the dialog's offer and whether it is open, the treasure box's
// row index and dealt contents, and which star panels are up.
#include <nlohmann/json.hpp>

namespace RewardAutomation {

// Adds the "reward" section to the running game's snapshot.
void AddRewardAutomation();

// The section itself (null parts for panels that do not exist).
nlohmann::json StateSection();

}  // namespace RewardAutomation
