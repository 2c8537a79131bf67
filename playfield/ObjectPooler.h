#pragma once
// A list pool of scene objects. A member is free when it is not active in the hierarchy
// and in use when it is; there is no other flag. Members are made from `PooledObject`
// (or blank when there is none), start inactive, are never re-parented after creation
// and never destroyed by the pool. Taking a member does not activate it: the caller
// positions it, sets its fields and activates it; deactivating it gives it back.
//
// The pool watches its members' activity (GameObject::SetActivityWatcher) and keeps a bit
// per free member, so taking one costs a look at a few words, not a walk of the list:
// a volley of a thousand balls takes them in constant time each.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ObjectPooler : public platform::BehaviourOf<ObjectPooler>, private platform::ActivityWatcher {
public:
    ObjectPooler() = default;
    ObjectPooler(const ObjectPooler& other);
    ~ObjectPooler() override;

    // Attaches one extra component to a new member.
    using ComponentKind = std::function<void(platform::GameObject&)>;

    // Where new members go; empty: under the pooler's own object.
    platform::Ref<platform::GameObject> Parent;
    // Cloned for each new member; empty: blank objects named "<pooler> PooledObject".
    platform::Ref<platform::GameObject> PooledObject;
    // Every member ever made, in creation order; only grows.
    std::vector<platform::Ref<platform::GameObject>> PooledObjects;
    // Members made by Initialize; set to 10 when the pooler is created.
    int32_t PoolLength = 10;
    std::vector<ComponentKind> componentsToAdd;

    // PoolLength := 10, whatever was configured.
    void OnCreate() override;
    void DeclareRefs(platform::RefList& refs) override;

    // A fresh member list of PoolLength members.
    void Initialize();
    void Initialize(std::vector<ComponentKind> components);
    // The free member with the lowest index, or a new one when all are in use. Never null.
    platform::GameObject* GetPooledObject();
    bool CheckPoolerObjectActive() const;
    // Deactivates every member in use.
    void DisableAllObject();

private:
    void CreateObjectInPool();
    void ActiveChanged(platform::GameObject& object, int slot, bool active) override;
    // Watches every member and rebuilds the free bits (after a clone, or when the member
    // list was changed from outside).
    void Rewatch();
    void Unwatch();
    void MarkFree(size_t index, bool free);

    std::vector<uint64_t> free_;  // bit i: PooledObjects[i] is free
    size_t watched_ = 0;          // members watched and in free_
    size_t lowestWord_ = 0;       // no free bit below this word
};
