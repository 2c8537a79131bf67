#pragma once
// A scheduler callback: takes nothing, returns nothing. Two callbacks are equal when they
// call the same method on the same object, so a callback made anew for a method finds
// (and removes) the one made for it earlier. A free function or lambda is identified by
// an owner token instead; one owner therefore has one free callback per scheduler list.
//
// When the target (or the owner token) is an engine object (a behaviour, a scene object),
// the callback remembers its identity and reads as dead once that object is deleted: the
// scheduler then drops the entry instead of calling into freed memory. A plain object
// target is the caller's to keep alive until its entries are removed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

class OnScheduler {
public:
    // An absent callback: calls nothing and equals no present one.
    OnScheduler() = default;

    template <class T, class C>
    requires std::is_base_of_v<C, T> OnScheduler(T* object, void (C::*method)()) {
        C* target = object;
        SetMember(target, method);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> OnScheduler(T* object, void (C::*method)() const) {
        C* target = object;
        SetMember(target, method);
    }

    // A free callback identified by its owner. Preferred over the overload below for
    // engine objects, so a destroyed owner's lambda is never run.
    OnScheduler(const platform::Object* owner, std::function<void()> fn) {
        SetFree(owner, std::move(fn));
        if (owner) Track(owner);
    }
    OnScheduler(const void* owner, std::function<void()> fn) { SetFree(owner, std::move(fn)); }
    OnScheduler(std::nullptr_t, std::function<void()> fn) { SetFree(nullptr, std::move(fn)); }

    explicit operator bool() const { return thunk_ != nullptr || free_ != nullptr; }

    // False once an engine object behind the callback has been deleted.
    bool IsTargetAlive() const { return !tracked_ || platform::Object::IsAlive(slot_, generation_); }

    void operator()() const {
        if (thunk_) {
            thunk_(const_cast<void*>(target_), key_);
        } else if (free_) {
            (*free_)();
        }
    }

    bool operator==(const OnScheduler& other) const {
        if (!*this || !other) return false;
        if ((thunk_ != nullptr) != (other.thunk_ != nullptr)) return false;
        return target_ == other.target_ && key_ == other.key_;
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
    };
    using Thunk = void (*)(void* target, const MethodKey& key);

    template <class C, class M>
    void SetMember(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer too large");
        if (!target || !method) return;  // stays absent
        target_ = target;
        std::memcpy(key_.bytes, &method, sizeof(M));
        // Calls through a plain function pointer: copying the callback never allocates.
        thunk_ = [](void* t, const MethodKey& key) {
            M m;
            std::memcpy(&m, key.bytes, sizeof(M));
            (static_cast<C*>(t)->*m)();
        };
        if constexpr (std::is_base_of_v<platform::Object, C>) Track(target);
    }

    void SetFree(const void* owner, std::function<void()> fn) {
        if (!fn) return;  // stays absent
        target_ = owner;
        // Shared so that copying the callback (the scheduler does so before every call)
        // never allocates.
        free_ = std::make_shared<const std::function<void()>>(std::move(fn));
    }

    void Track(const platform::Object* object) {
        tracked_ = true;
        slot_ = object->Slot();
        generation_ = object->Generation();
    }

    const void* target_ = nullptr;
    MethodKey key_;
    Thunk thunk_ = nullptr;
    std::shared_ptr<const std::function<void()>> free_;
    bool tracked_ = false;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
