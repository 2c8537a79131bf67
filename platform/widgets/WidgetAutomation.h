#pragma once
// What the automation runner does with widgets: press a button by its object, the way a
// player's tap would, and read what the widgets of an object show.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class GameObject;

// Clicks the Button on the object: down, up and click, so the button behaves exactly as
// under a finger. Refused, with the reason in error, when the object has no button, is
// not active in the hierarchy, or the button is disabled, not interactable, or inside a
// canvas group that is not interactable or lets the pointer through.
bool ClickButtonOn(GameObject& object, std::string& error);

// Adds, when the object has them: "text" (the first Text on the object or below it),
// "fill" (the fill amount of a Filled image), "value" (a Slider's value) and
// "interactable" (a Button's, canvas groups included).
void DescribeWidgets(GameObject& object, nlohmann::json& out);

}  // namespace platform
