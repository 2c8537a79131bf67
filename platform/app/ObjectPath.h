#pragma once
// Finds the object a script names by a path of object names: "PanelPause/ButContinue"
// starts at the first object named "PanelPause" at any depth of the loaded scenes.
#include <string_view>

namespace platform {

class GameObject;

GameObject* FindByPath(std::string_view path, bool activeOnly = true);

}  // namespace platform
