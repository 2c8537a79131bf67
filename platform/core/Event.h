#pragma once
// A multicast event. Handlers are added and removed by identity: two handlers are the
// same when they call the same member function on the same object, so the usual
// "remove, then add" keeps a listener subscribed exactly once.
//
// Raising is safe against changes made by the handlers themselves: a handler removed
// during a raise is not called afterwards, one added during a raise is first called on
// the next raise, and nothing is skipped.
//
// Cost: a member-function handler is stored without allocating (no std::function), and
// removing one only marks it; the list is compacted when dead entries outnumber the live
// ones (and never during a raise), so a thousand balls subscribing and leaving a volley
// cost a constant amount each, and a warm volley allocates nothing.
#include <cstring>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler h;
        h.object = object;
        h.key = KeyOf(method);
        h.invoke = &InvokeMember<T>;
        Push(std::move(h));
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveKey(object, KeyOf(method));
    }

    // A free handler identified by an owner token of the caller's choice.
    void Add(const void* owner, std::function<void(Args...)> fn) {
        Handler h;
        h.object = owner;
        h.function = std::move(fn);
        h.invoke = &InvokeFunction;
        Push(std::move(h));
    }
    void Remove(const void* owner) { RemoveKey(owner, MethodKey{}); }

    // Drops every handler of this object, whatever its method.
    void RemoveAllOf(const void* object) {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.alive && h.object == object) Kill(h);
        MaybeCompact();
    }

    void Clear() {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.alive) Kill(h);
        MaybeCompact();
    }

    bool HasListeners() const { return live_ > 0; }
    int Count() const { return live_; }

    void Raise(Args... args) {
        ++raising_;
        // Handlers added from here on wait in added_ for the next raise, so this list
        // neither grows nor moves while its handlers run.
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            Handler& h = handlers_[i];
            if (h.alive) h.invoke(h, args...);
        }
        --raising_;
        if (raising_ == 0) Settle();
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
    };
    struct Handler {
        const void* object = nullptr;
        MethodKey key;
        void (*invoke)(Handler&, Args...) = nullptr;
        std::function<void(Args...)> function;  // free handlers only
        bool alive = true;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer too large");
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    template <class T>
    static void InvokeMember(Handler& h, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, h.key.bytes, sizeof(method));
        // Added from a T*, so the object is not really const.
        (static_cast<T*>(const_cast<void*>(h.object))->*method)(args...);
    }
    static void InvokeFunction(Handler& h, Args... args) { h.function(args...); }

    void Push(Handler&& h) {
        ++live_;
        (raising_ > 0 ? added_ : handlers_).push_back(std::move(h));
    }

    void RemoveKey(const void* object, const MethodKey& key) {
        // The latest matching subscription goes first, as with delegate removal.
        for (auto* list : {&added_, &handlers_}) {
            for (size_t i = list->size(); i-- > 0;) {
                Handler& h = (*list)[i];
                if (h.alive && h.object == object && h.key == key) {
                    Kill(h);
                    MaybeCompact();
                    return;
                }
            }
        }
    }

    void Kill(Handler& h) {
        // Only marked: the handler may be the one running now.
        h.alive = false;
        --live_;
        ++dead_;
    }

    // After the outermost raise: handlers added during it join the list.
    void Settle() {
        if (!added_.empty()) {
            for (auto& h : added_) {
                if (h.alive)
                    handlers_.push_back(std::move(h));
                else
                    --dead_;
            }
            added_.clear();
        }
        MaybeCompact();
    }

    void MaybeCompact() {
        if (raising_ > 0 || dead_ == 0) return;  // entries stay in place until the outermost raise is over
        while (!handlers_.empty() && !handlers_.back().alive) {
            handlers_.pop_back();
            --dead_;
        }
        if (dead_ <= 16 || dead_ <= live_) return;
        std::erase_if(handlers_, [](const Handler& h) { return !h.alive; });
        dead_ = 0;
    }

    std::vector<Handler> handlers_;
    std::vector<Handler> added_;  // during a raise
    int raising_ = 0;
    int live_ = 0;
    int dead_ = 0;  // dead entries still in handlers_
};

}  // namespace platform
