#pragma once
// A multicast event. Handlers are added and removed by identity: two handlers are the
// same when they call the same member function on the same object, so the usual
// "remove, then add" keeps a listener subscribed exactly once.
//
// Raising is safe against changes made by the handlers themselves: a handler removed
// during a raise is not called afterwards, one added during a raise is first called on
// the next raise, and nothing is skipped.
#include <cstring>
#include <deque>
#include <functional>

namespace platform {

template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler h;
        h.object = object;
        h.key = KeyOf(method);
        h.call = [object, method](Args... args) { (object->*method)(args...); };
        handlers_.push_back(std::move(h));
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveKey(object, KeyOf(method));
    }

    // A free handler identified by an owner token of the caller's choice.
    void Add(const void* owner, std::function<void(Args...)> fn) {
        Handler h;
        h.object = owner;
        h.call = std::move(fn);
        handlers_.push_back(std::move(h));
    }
    void Remove(const void* owner) { RemoveKey(owner, MethodKey{}); }

    // Drops every handler of this object, whatever its method.
    void RemoveAllOf(const void* object) {
        for (auto& h : handlers_)
            if (h.object == object) Kill(h);
        Compact();
    }

    void Clear() {
        for (auto& h : handlers_) Kill(h);
        Compact();
    }

    bool HasListeners() const {
        for (const auto& h : handlers_)
            if (h.alive) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (const auto& h : handlers_) n += h.alive ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();  // handlers added from here on wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps elements in place when handlers are added during the call.
            Handler& h = handlers_[i];
            if (h.alive) h.call(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
    };
    struct Handler {
        const void* object = nullptr;
        MethodKey key;
        std::function<void(Args...)> call;
        bool alive = true;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer too large");
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    void RemoveKey(const void* object, const MethodKey& key) {
        // The latest matching subscription goes first, as with delegate removal.
        for (size_t i = handlers_.size(); i-- > 0;) {
            Handler& h = handlers_[i];
            if (h.alive && h.object == object && h.key == key) {
                Kill(h);
                break;
            }
        }
        Compact();
    }

    static void Kill(Handler& h) { h.alive = false; }

    void Compact() {
        if (raising_ > 0) return;  // entries stay in place until the outermost raise is over
        std::erase_if(handlers_, [](const Handler& h) { return !h.alive; });
    }

    std::deque<Handler> handlers_;
    int raising_ = 0;
};

}  // namespace platform
