#pragma once
// A component is attached to one scene object and lives and dies with it.
#include <cstddef>
#include <memory>

#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/core/RefList.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Clone support. Components copy themselves; then every reference and event the
    // component declares (RefList.h) that points at an object of the same template is
    // pointed at the matching object of the copy. A component names every Ref field and
    // every Event field it has, its base's with them; the reference check of the tests
    // (RefCensus) finds a Ref field left out.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void DeclareRefs(RefList&) {}
    // The size of the most derived type, so the check knows which references are fields.
    virtual size_t FootprintBytes() const { return 0; }

    // Engine notifications when the component starts or stops taking part in the world
    // (enabled on an active object, or no longer). Colliders join and leave the physics
    // world here; behaviours turn them into their lifecycle hooks.
    virtual void OnEnterWorld() {}
    virtual void OnLeaveWorld() {}
    // Just before deletion, whether or not it ever entered the world.
    virtual void OnRemoved() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool inWorld_ = false;
};

// Implements Clone for a copyable component type.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    size_t FootprintBytes() const override { return sizeof(T); }
};

}  // namespace platform
