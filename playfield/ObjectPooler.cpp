/*
 * Hands out reusable objects by keeping one bit per free member in step with the members'
 * activity. Each member is registered with its list index as its slot, and activity changes come
 * back through ActiveChanged to MarkFree. GetPooledObject searches the bits but still checks the
 * object itself, so a stale set bit is dropped instead of handing out a member in use.
 */
#include "playfield/ObjectPooler.h"

#include <bit>

#include "platform/core/CloneMap.h"

using platform::GameObject;

// The watch state is left out on purpose: the copied members were registered by the other pool, so
// this one starts with `watched_` at 0 until Rewatch runs.
ObjectPooler::ObjectPooler(const ObjectPooler& other)
    : platform::BehaviourOf<ObjectPooler>(other),
      platform::ActivityWatcher(),
      Parent(other.Parent),
      PooledObject(other.PooledObject),
      PooledObjects(other.PooledObjects),
      PoolLength(other.PoolLength),
      componentsToAdd(other.componentsToAdd) {}

ObjectPooler::~ObjectPooler() {
    Unwatch();
}

void ObjectPooler::OnCreate() {
    PoolLength = 10;
}

void ObjectPooler::DeclareRefs(platform::RefList& refs) {
    refs(Parent);
    refs(PooledObject);
    for (auto& member : PooledObjects) refs(member);
    Rewatch();
}

// Detaches only members that still report to this pool, since a copied list can name members
// another pool watches.
void ObjectPooler::Unwatch() {
    for (const auto& member : PooledObjects)
        if (GameObject* object = member.Get(); object && object->Watcher() == this)
            object->SetActivityWatcher(nullptr, -1);
    free_.clear();
    watched_ = 0;
    lowestWord_ = 0;
}

void ObjectPooler::Rewatch() {
    // Rounds up to whole words: 10 members need 1 word, 65 need 2.
    free_.assign((PooledObjects.size() + 63) / 64, 0);
    lowestWord_ = 0;
    for (size_t i = 0; i < PooledObjects.size(); ++i) {
        GameObject* object = PooledObjects[i].Get();
        if (!object) continue;
        object->SetActivityWatcher(this, static_cast<int>(i));
        MarkFree(i, !object->ActiveInHierarchy());
    }
    watched_ = PooledObjects.size();
}

// Index 70 is bit 6 of word 1. Freeing can only lower `lowestWord_`; GetPooledObject is what
// raises it.
void ObjectPooler::MarkFree(size_t index, bool free) {
    const size_t word = index / 64;
    if (word >= free_.size()) free_.resize(word + 1, 0);
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (free) {
        free_[word] |= bit;
        if (word < lowestWord_) lowestWord_ = word;
    } else {
        free_[word] &= ~bit;
    }
}

void ObjectPooler::ActiveChanged(GameObject&, int slot, bool active) {
    if (slot >= 0 && static_cast<size_t>(slot) < watched_) MarkFree(static_cast<size_t>(slot), !active);
}

void ObjectPooler::Initialize() {
    // Must run before the list is cleared, because it walks the list to detach the old members.
    // Those are not destroyed, just no longer pooled.
    Unwatch();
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
    // Registers the new member only if all earlier ones are watched; otherwise the size mismatch
    // makes GetPooledObject rebuild everything.
    if (watched_ + 1 == PooledObjects.size()) {
        member->SetActivityWatcher(this, static_cast<int>(watched_));
        MarkFree(watched_, !member->ActiveInHierarchy());
        ++watched_;
    }
    for (const ComponentKind& add : componentsToAdd)
        if (add) add(*member);
}

GameObject* ObjectPooler::GetPooledObject() {
    if (watched_ != PooledObjects.size()) Rewatch();
    for (size_t word = lowestWord_; word < free_.size(); ++word) {
        while (free_[word]) {
            const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(free_[word]));
            GameObject* object = i < PooledObjects.size() ? PooledObjects[i].Get() : nullptr;
            if (object && !object->ActiveInHierarchy()) {
                // The bit stays set until the member is activated, so a second call before that
                // returns the same object.
                lowestWord_ = word;
                return object;
            }
            // Destroyed, or no longer free: forget it until its watcher says otherwise.
            MarkFree(i, false);
        }
    }
    // With 10 members in use this becomes 1; the new member, index 10, then brings it back to word
    // 0.
    lowestWord_ = free_.size();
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
