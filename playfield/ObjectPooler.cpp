#include "playfield/ObjectPooler.h"

#include "platform/core/CloneMap.h"

using platform::GameObject;

void ObjectPooler::OnCreate() {
    PoolLength = 10;
}

void ObjectPooler::Remap(const platform::CloneMap& map) {
    Parent.Remap(map);
    PooledObject.Remap(map);
    for (auto& member : PooledObjects) member.Remap(map);
}

void ObjectPooler::Initialize() {
    PooledObjects.clear();
    for (int32_t i = 0; i < PoolLength; ++i) CreateObjectInPool();
}

void ObjectPooler::Initialize(std::vector<ComponentKind> components) {
    componentsToAdd = std::move(components);
    Initialize();
}

void ObjectPooler::CreateObjectInPool() {
    GameObject* parent = Parent ? Parent.Get() : &gameObject();
    GameObject* member = nullptr;
    if (GameObject* original = PooledObject.Get()) {
        // Made straight under its parent. Templates are kept inactive, so the clone is
        // born inactive and none of its behaviours wakes before it is first taken.
        member = GameObject::Instantiate(*original, parent);
    } else {
        member = GameObject::Create(gameObject().Name() + " PooledObject", parent);
    }
    member->SetActive(false);
    PooledObjects.emplace_back(member);
    for (const ComponentKind& add : componentsToAdd)
        if (add) add(*member);
}

GameObject* ObjectPooler::GetPooledObject() {
    for (const auto& member : PooledObjects) {
        GameObject* object = member.Get();
        if (object && !object->ActiveInHierarchy()) return object;
    }
    const size_t n = PooledObjects.size();
    CreateObjectInPool();
    return PooledObjects[n].Get();
}

bool ObjectPooler::CheckPoolerObjectActive() const {
    for (const auto& member : PooledObjects)
        if (member && member->ActiveInHierarchy()) return true;
    return false;
}

void ObjectPooler::DisableAllObject() {
    for (const auto& member : PooledObjects)
        if (member && member->ActiveInHierarchy()) member->SetActive(false);
}
