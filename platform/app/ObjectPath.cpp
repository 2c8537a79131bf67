/*
 * Resolves a path in two steps: the name before the first slash is searched depth first from the
 * root objects, and FindChild follows the rest from there.
 */
#include "platform/app/ObjectPath.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

GameObject* FindFirstNamed(GameObject& object, std::string_view name, bool activeOnly) {
    if (activeOnly && !object.ActiveInHierarchy()) return nullptr;
    // An object about to be destroyed is passed over, though its children are still searched.
    if (object.Name() == name && !object.IsDestroyPending()) return &object;
    for (const auto& child : object.Children())
        if (GameObject* found = FindFirstNamed(*child, name, activeOnly)) return found;
    return nullptr;
}

}  // namespace

GameObject* FindByPath(std::string_view path, bool activeOnly) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (first.empty()) return nullptr;
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.Parent() == nullptr) found = FindFirstNamed(o, first, activeOnly);
    });
    if (!found || slash == std::string_view::npos) return found;
    // Only the first match is followed: when the rest is not below it, the result is null even if
    // another object has the same first name.
    GameObject* target = found->FindChild(path.substr(slash + 1));
    if (target && activeOnly && !target->ActiveInHierarchy()) return nullptr;
    return target;
}

}  // namespace platform
