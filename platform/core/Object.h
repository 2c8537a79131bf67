#pragma once
// Identity for everything the engine owns (scene objects and their components).
// A Ref<T> holds a slot index and generation next to the pointer, so a reference to
// something that has since been destroyed reads as empty instead of dangling.
#include <cstddef>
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

// Counts the references that come to life while it is open, for the check that every
// reference field of a component is declared (RefList.h): a component is copied with the
// census open, and the references of the copy that still live and lie inside it are its
// fields. Closed, it costs a reference one test of a flag.
class RefCensus {
public:
    static void Open(std::vector<const void*>* born);
    static void Close();
    static void Born(const void* ref) {
        if (born_) born_->push_back(ref);
    }
    static void Died(const void* ref);

private:
    static std::vector<const void*>* born_;
};

template <class T>
class Ref {
public:
    Ref() { RefCensus::Born(this); }
    Ref(std::nullptr_t) { RefCensus::Born(this); }
    Ref(T* object) {
        RefCensus::Born(this);
        Set(object);
    }
    Ref(const Ref& other) : ptr_(other.ptr_), slot_(other.slot_), generation_(other.generation_) {
        RefCensus::Born(this);
    }
    Ref& operator=(const Ref&) = default;
    ~Ref() { RefCensus::Died(this); }

    template <class U>
    Ref(const Ref<U>& other) {
        RefCensus::Born(this);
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
