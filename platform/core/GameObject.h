#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, its behaviours
// and other components, and its children. A parent owns its children and its
// components; the scene owns the root objects. Destroy is deferred to the end of the
// frame, after which every Ref to the object or its components reads as empty.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class GameObject;

// Told when an object's ActiveInHierarchy changes, before its components hear of it: a
// pool keeps its list of free members by it instead of scanning them.
class ActivityWatcher {
public:
    virtual void ActiveChanged(GameObject& object, int slot, bool active) = 0;

protected:
    ~ActivityWatcher() = default;
};

class GameObject : public Object {
public:
    // Creates an object in the active scene, or under parent (in the parent's scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Copies a template with all its children and components. References inside the
    // template to its own objects and components point into the copy.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Deferred to the end of the frame. Works for objects and components.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (and everything below it) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // An active object by name anywhere in the loaded scenes, or by a path of names from
    // a root ("Canvas/PanelPause/ButContinue").
    static GameObject* Find(std::string_view nameOrPath);
    // The first active component of type T in the loaded scenes.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // One watcher per object (nullptr: none), told the slot given here; clones have none.
    void SetActivityWatcher(ActivityWatcher* watcher, int slot) {
        watcher_ = watcher;
        watchSlot_ = slot;
    }
    ActivityWatcher* Watcher() const { return watcher_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Moves this object under a new parent (nullptr: a root of its scene). With
    // keepWorldPosition the object stays where it is on screen.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    // A direct or deeper child by a path of names, active or not.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // A behaviour learns which per-frame hooks its class has.
        if constexpr (requires { raw->template TakeFrameHooksOf<T>(); }) raw->template TakeFrameHooksOf<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits every component of every active object of the loaded scenes until visit
    // returns false.
    static void VisitActiveComponents(const std::function<bool(Component&)>& visit);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void EnterWorld();
    void LeaveWorld();
    void ApplyComponentState(Component& c);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyPending();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, class CloneMap& map);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    ActivityWatcher* watcher_ = nullptr;
    int watchSlot_ = -1;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    VisitActiveComponents([&found](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> found;
    VisitActiveComponents([&found](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return true;
    });
    return found;
}

}  // namespace platform
