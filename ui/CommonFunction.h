#pragma once
// Small helpers shared by the game's screens: integer lists to and from separated text,
// the inland switches, copying a template under a parent, and a few UI switches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace platform

class CommonFunction {
public:
    // Every element followed by the separator, the last one too: {1, 2, 3} -> "1,2,3,".
    static std::string ListToString(const std::vector<int>& strlist, char factor);

    // Splits at every separator and drops an empty last piece, so it undoes ListToString:
    // "1,2,3," -> {"1", "2", "3"}; "1,,2" keeps the empty middle piece; "" -> {}.
    static std::vector<std::string> ToStringList(std::string_view str, char factor);

    // ToStringList, then every non-empty piece as a 32-bit decimal number. A piece that is
    // not one (or does not fit) is a format error: logged, and no list is returned.
    static std::optional<std::vector<int32_t>> ToIntList(std::string_view str, char factor);
    static std::optional<std::vector<uint32_t>> ToUintList(std::string_view str, char factor);

    // The inland build switches are fixed: both return the default, whatever the key.
    static int GetInlandValue(std::string_view key, int defaultValue);
    static bool GetInlandValue_Boolean(std::string_view key, bool defaultValue);

    // A copy of the template; with a parent, the copy takes the parent object's layer and
    // sits at the parent's origin, unrotated, at the template's own local scale. No
    // template: nullptr.
    static platform::GameObject* InstantiateGameObject(const platform::GameObject* original,
                                                       platform::Transform* parent);

    // Whether the pointer is over any UI element now (so a touch there is not an aim).
    static bool IsTouchedGUIObjects();
    // Forgets the recorded trail of every trail on the object and its active children, so a
    // reused ball does not draw a streak from where it last was.
    static void ClearTrailEffect(platform::Transform* trans);
    // Shown and taking input, or invisible and letting every touch through.
    static void SetCanvasGroupEnable(platform::CanvasGroup* group, bool enable);
};
