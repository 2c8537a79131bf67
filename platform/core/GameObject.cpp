/*
 * Builds, finds, moves, copies and retires the objects of a tree whose nodes own their children
 * and components. Active state is cached per object: RefreshActive recomputes it from the parent's
 * and, only when it flips, passes the change to the components and then to the children. Ownership
 * travels as a unique_ptr between a parent's list and the engine, which takes the roots. Links and
 * scene are set before RefreshActive, because component hooks run inside it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/foundation/Log.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go with the object; delete children first so nothing
    // below refers to a half-deleted parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(object));
        raw->RefreshActive(parent->activeInHierarchy_);
    } else {
        Engine::Current().AdoptRoot(std::move(object), Engine::Current().ActiveScene());
    }
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer out of range for " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so its loaded scene stands in for one; with neither, the object
    // counts as inactive.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsLoaded());
    RefreshActive(parentActive);
}

// Descendants depend on this object only through activeInHierarchy_, so an unchanged value ends
// the walk. Switching a parent on does not reach below a child whose own activeSelf_ is false,
// since that child stays false.
void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyPending_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (watcher_) watcher_->ActiveChanged(*this, watchSlot_, now);
    if (now)
        EnterWorld();
    else
        LeaveWorld();
}

// Suppose the first of three components switches this object off from its hook. The nested
// LeaveWorld takes that one out again; back here the loop condition is false, so neither the other
// two nor the children are entered.
void GameObject::EnterWorld() {
    // Index loops: hooks may add components or children, or switch this object off again.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        ApplyComponentState(*components_[i]);
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->RefreshActive(true);
}

void GameObject::LeaveWorld() {
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
        ApplyComponentState(*components_[i]);
    for (size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i) children_[i]->RefreshActive(false);
}

void GameObject::ApplyComponentState(Component& c) {
    bool want = activeInHierarchy_ && c.enabled_ && !c.destroyPending_;
    // Comparing with inWorld_ makes enter and leave calls alternate, and storing the flag before
    // the hook lets a nested call see the new state instead of repeating the hook.
    if (want == c.inWorld_) return;
    c.inWorld_ = want;
    if (want)
        c.OnEnterWorld();
    else
        c.OnLeaveWorld();
}

// The owner and the list entry are in place before the hook can run, so the component can already
// be found on its object. The reference c survives growth of the vector, because only the
// unique_ptr moves.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    ApplyComponentState(c);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Hands ownership to the caller, or null when child is not a direct child. Scene pointer and
// active flag stay as they were until the caller attaches and refreshes the object.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Parenting into its own subtree would make a cycle that owns itself. With A over B over C,
    // moving A under C walks C, B, A and stops there.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent " + name_ + " under its own child");
            return;
        }
    }
    Vec3 worldPos = transform_.Position();
    float worldRot = transform_.Rotation();
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->DetachChild(this) : Engine::Current().ReleaseRoot(this);
    if (!self) return;
    if (parent) {
        self->parent_ = parent;
        self->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        Scene* scene = scene_ ? scene_ : Engine::Current().ActiveScene();
        Engine::Current().AdoptRoot(std::move(self), scene);
    }
    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // Between two active parents the value does not change, so no component hook runs for the
    // move.
    RefreshActive(parent ? parent->activeInHierarchy_ : (scene_ && scene_->IsLoaded()));
}

// Takes one name per round: "A/B" looks for A among the direct children, then for B below it. Only
// the first match on a level is followed, with no return to a later sibling of the same name. An
// empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part && !child->destroyPending_) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

namespace {

GameObject* FindActiveByName(GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name && !object.IsDestroyPending()) return &object;
    for (const auto& child : object.Children())
        if (GameObject* found = FindActiveByName(*child, name)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    GameObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // The callback cannot stop the walk, so found makes the remaining calls do nothing.
        // Searches start only at roots, as the recursion reaches everything below them.
        Engine::Current().ForEachObject([&](GameObject& o) {
            if (!found && o.Parent() == nullptr) found = FindActiveByName(o, nameOrPath);
        });
        return found;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (found || o.Parent() != nullptr || o.Name() != rootName || !o.ActiveInHierarchy()) return;
        GameObject* child = o.FindChild(rest);
        if (child && child->ActiveInHierarchy()) found = child;
    });
    return found;
}

// visit must not add components to the object being walked, as the range loop holds iterators into
// its list.
void GameObject::VisitActiveComponents(const std::function<bool(Component&)>& visit) {
    bool going = true;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!going || !o.activeInHierarchy_) return;
        for (const auto& c : o.components_) {
            if (c->inWorld_ && !visit(*c)) {
                going = false;
                return;
            }
        }
    });
}

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& original, CloneMap& map) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.SetLocalPosition(original.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(original.transform_.LocalRotation());
    copy->transform_.SetLocalScale(original.transform_.LocalScale());
    map.Add(&original, copy.get());
    for (const auto& c : original.components_) {
        if (c->destroyPending_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        // A true flag carried over from the original would make ApplyComponentState see no change
        // and skip OnEnterWorld for the copy.
        cc->inWorld_ = false;
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        if (child->destroyPending_) continue;
        auto childCopy = CloneTree(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

namespace {
void RemapTree(GameObject& object, RefList& refs) {
    for (const auto& c : object.Components()) c->DeclareRefs(refs);
    for (const auto& child : object.Children()) RemapTree(*child, refs);
}
}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = CloneTree(original, map);
    RefList refs(&map);
    // Remapping waits for the complete copy, because a component may refer to an object that is
    // cloned after it, and comes before the copy is activated.
    RemapTree(*copy, refs);
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        raw->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(copy));
        raw->RefreshActive(parent->activeInHierarchy_);
    } else {
        // A root has no parent offset, so world values become the local ones: an original at local
        // x 1 under an unrotated, unscaled parent at x 5 gives a copy at x 6.
        raw->transform_.SetLocalPosition(original.transform_.Position());
        raw->transform_.SetLocalRotation(original.transform_.Rotation());
        Engine::Current().AdoptRoot(std::move(copy), Engine::Current().ActiveScene());
    }
    return raw;
}

// Only sets flags over the whole subtree; components leave the world when a later RefreshActive or
// ApplyComponentState reads them.
void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : components_) c->destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    Engine::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    Engine::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Error("only root objects can outlive a scene load: " + object->name_);
        return;
    }
    Engine& engine = Engine::Current();
    if (object->scene_ == &engine.PersistentScene()) return;
    std::unique_ptr<GameObject> owned = engine.ReleaseRoot(object);
    if (owned) engine.AdoptRoot(std::move(owned), &engine.PersistentScene());
}

}  // namespace platform
