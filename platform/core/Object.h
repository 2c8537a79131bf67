#pragma once
// Identity for everything the engine owns (scene objects and their components).
// A Ref<T> holds a slot index and generation next to the pointer, so a reference to
// something that has since been destroyed reads as empty instead of dangling.
#include <cstdint>
#include <vector>

namespace platform {

class CloneMap;

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with an identity of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    // True between Destroy() and the end of the frame, when the object is really deleted.
    bool IsDestroyPending() const { return destroyPending_; }

    static bool IsAlive(uint32_t slot, uint32_t generation);

private:
    friend class GameObject;
    friend class Engine;
    bool destroyPending_ = false;
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Set(object); }

    template <class U>
    Ref(const Ref<U>& other) {
        Set(static_cast<T*>(other.Get()));
    }

    T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

    // Points a reference copied out of a template at the matching object of the clone.
    void Remap(const CloneMap& map);

private:
    void Set(T* object) {
        ptr_ = object;
        if (object) {
            const Object* base = object;
            slot_ = base->Slot();
            generation_ = base->Generation();
        }
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
