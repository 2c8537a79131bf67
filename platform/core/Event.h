#pragma once
// A multicast event. Handlers are added and removed by identity: two handlers are the
// same when they call the same member function on the same object, so the usual
// "remove, then add" keeps a listener subscribed exactly once.
//
// Raising is safe against changes made by the handlers themselves: a handler removed
// during a raise is not called afterwards, one added during a raise is first called on
// the next raise, and nothing is skipped.
//
// A handler on an engine object (a behaviour, a component, a scene object: anything
// derived from Object) lives no longer than the object: the event keeps the object's
// slot and generation beside the pointer, as Ref<T> does, and a handler whose object has
// been destroyed is never called and is dropped at the next raise. So a behaviour need
// not remove its handlers to be safe; it removes them only to stop listening while it
// lives (switched off, a panel closed). Destroying a subscriber from inside a handler,
// itself or another, is safe for the same reason.
//
// When a template is copied, a handler whose object lies inside the template is pointed
// at the matching object of the copy (Remap), so a copied button calls its own copy's
// behaviour. Free handlers (std::function) cannot be re-pointed and stay as they are.
//
// Cost: a member-function handler is stored without allocating (no std::function); a
// handler is found for removal through a small hash index by object and method, and
// removing it only marks it; the list is compacted when dead entries outnumber the live
// ones (and never during a raise). So thousands of balls subscribing and leaving a volley
// cost a constant amount each, and a warm volley allocates nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/foundation/Assert.h"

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
        if constexpr (std::is_base_of_v<Object, T>) {
            Track(h, static_cast<const Object*>(object));
            h.rebind = &RebindMember<T>;
        }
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
    // The same, for an owner that the engine owns: the handler ends with it.
    void Add(const Object* owner, std::function<void(Args...)> fn) {
        Handler h;
        h.object = owner;
        h.function = std::move(fn);
        h.invoke = &InvokeFunction;
        Track(h, owner);
        Push(std::move(h));
    }
    void Remove(const void* owner) { RemoveKey(owner, MethodKey{}); }

    // Drops every handler of this object, whatever its method.
    void RemoveAllOf(const void* object) {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.alive && h.object == object) Kill(h);
        Reindex();
        MaybeCompact();
    }

    void Clear() {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.alive) Kill(h);
        Reindex();
        MaybeCompact();
    }

    // Handlers that would be called (those of destroyed objects do not count).
    bool HasListeners() const {
        for (const auto* list : {&handlers_, &added_})
            for (const auto& h : *list)
                if (Callable(h)) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (const auto* list : {&handlers_, &added_})
            for (const auto& h : *list) n += Callable(h) ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        // Handlers added from here on wait in added_ for the next raise, so this list
        // neither grows nor moves while its handlers run.
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            Handler& h = handlers_[i];
            if (!h.alive) continue;
            if (h.tracked && !Object::IsAlive(h.slot, h.generation)) {
                Drop(static_cast<int>(i));
                continue;
            }
            h.invoke(h, args...);
        }
        --raising_;
        if (raising_ == 0) Settle();
    }

    // After a template was copied into this event's owner: handlers on objects of the
    // template call the matching objects of the copy.
    void Remap(const CloneMap& map) {
        bool moved = false;
        for (auto* list : {&handlers_, &added_}) {
            for (auto& h : *list) {
                if (!h.alive || !h.tracked || !Object::IsAlive(h.slot, h.generation)) continue;
                Object* copy = map.Find(h.life);
                if (!copy) continue;
                if (h.rebind) {
                    const void* object = h.rebind(copy);
                    if (!object) continue;
                    h.object = object;
                } else {
                    h.object = copy;
                }
                Track(h, copy);
                moved = true;
            }
        }
        if (moved) Reindex();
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
        // The engine object the handler lives with (tracked), as Ref<T> keeps it.
        const Object* life = nullptr;
        const void* (*rebind)(Object*) = nullptr;  // a copy's Object to the handler's T*
        uint32_t slot = 0;
        uint32_t generation = 0;
        bool tracked = false;
        bool alive = true;
    };

    static void Track(Handler& h, const Object* object) {
        h.life = object;
        h.slot = object->Slot();
        h.generation = object->Generation();
        h.tracked = true;
    }
    static bool Callable(const Handler& h) {
        return h.alive && (!h.tracked || Object::IsAlive(h.slot, h.generation));
    }
    template <class T>
    static const void* RebindMember(Object* copy) {
        return dynamic_cast<T*>(copy);
    }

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
        int ref;
        if (raising_ > 0) {
            ref = -static_cast<int>(added_.size()) - 2;
            added_.push_back(std::move(h));
        } else {
            ref = static_cast<int>(handlers_.size());
            handlers_.push_back(std::move(h));
        }
        Index(ref);
    }

    // A handler whose object is gone: out of the index, marked dead.
    void Drop(int ref) {
        const Handler& h = At(ref);
        const size_t mask = table_.size() - 1;
        for (size_t s = HashOf(h.object, h.key) & mask; table_[s] != kEmpty; s = (s + 1) & mask) {
            if (table_[s] == ref) {
                Unindex(s);
                break;
            }
        }
        Kill(At(ref));
    }

    void RemoveKey(const void* object, const MethodKey& key) {
        if (table_.empty()) return;
        // The latest matching subscription goes first, as with delegate removal: handlers
        // added during a raise are later than all the others.
        const size_t mask = table_.size() - 1;
        int found = -1;
        size_t foundSlot = 0;
        long foundOrder = -1;
        for (size_t s = HashOf(object, key) & mask; table_[s] != kEmpty; s = (s + 1) & mask) {
            const int ref = table_[s];
            const Handler& h = At(ref);
            if (h.object != object || !(h.key == key)) continue;
            if (h.tracked && !Object::IsAlive(h.slot, h.generation)) continue;
            const long order = ref >= 0 ? ref : static_cast<long>(handlers_.size()) + (-ref - 2);
            if (order > foundOrder) {
                found = ref;
                foundSlot = s;
                foundOrder = order;
            }
        }
        if (foundOrder < 0) return;
        Unindex(foundSlot);
        Kill(At(found));
        MaybeCompact();
    }

    // The index: slots holding a live handler's place, ref >= 0 in handlers_, ref <= -2
    // in added_ (-2 is added_[0]); linear probing, removal by moving the run back.
    static constexpr int kEmpty = -1;

    static size_t HashOf(const void* object, const MethodKey& key) {
        // The key is two pointers wide: 8 bytes where pointers are 4 (the browser build).
        uint64_t words[2] = {};
        std::memcpy(words, key.bytes, sizeof(key.bytes));
        uint64_t h = reinterpret_cast<uintptr_t>(object) * 0x9e3779b97f4a7c15ull;
        h ^= (words[0] + 0x632be59bd9b4e019ull) * 0xbf58476d1ce4e5b9ull;
        h ^= (words[1] + 0x94d049bb133111ebull) * 0x94d049bb133111ebull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    Handler& At(int ref) {
        VOLLEY_ASSERT(ref >= 0 ? static_cast<size_t>(ref) < handlers_.size()
                               : ref <= -2 && static_cast<size_t>(-ref - 2) < added_.size());
        return ref >= 0 ? handlers_[static_cast<size_t>(ref)] : added_[static_cast<size_t>(-ref - 2)];
    }

    void Index(int ref) {
        if (2 * (indexed_ + 1) > table_.size()) {
            Reindex();  // grows the table; ref is indexed with the rest
            return;
        }
        Place(ref);
    }
    void Place(int ref) {
        const Handler& h = At(ref);
        const size_t mask = table_.size() - 1;
        size_t s = HashOf(h.object, h.key) & mask;
        while (table_[s] != kEmpty) s = (s + 1) & mask;
        table_[s] = ref;
        ++indexed_;
    }
    void Unindex(size_t hole) {
        const size_t mask = table_.size() - 1;
        table_[hole] = kEmpty;
        --indexed_;
        for (size_t s = (hole + 1) & mask; table_[s] != kEmpty; s = (s + 1) & mask) {
            const Handler& h = At(table_[s]);
            const size_t home = HashOf(h.object, h.key) & mask;
            const bool stays = hole <= s ? (hole < home && home <= s) : (hole < home || home <= s);
            if (stays) continue;
            table_[hole] = table_[s];
            table_[s] = kEmpty;
            hole = s;
        }
    }
    // After handlers moved (compaction, the end of a raise) or the table filled up.
    void Reindex() {
        size_t size = 16;
        while (size < 2 * static_cast<size_t>(live_) + 2) size *= 2;
        table_.assign(size, kEmpty);  // reuses its memory once it has grown
        indexed_ = 0;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].alive) Place(static_cast<int>(i));
        for (size_t i = 0; i < added_.size(); ++i)
            if (added_[i].alive) Place(-static_cast<int>(i) - 2);
    }

    void Kill(Handler& h) {
        // Only marked: the handler may be the one running now.
        VOLLEY_ASSERT(h.alive);  // killed twice: live_ would lie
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
            Reindex();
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
        Reindex();
    }

    std::vector<Handler> handlers_;
    std::vector<Handler> added_;  // during a raise
    int raising_ = 0;
    int live_ = 0;
    int dead_ = 0;  // dead entries still in handlers_
    std::vector<int> table_;
    size_t indexed_ = 0;
};

}  // namespace platform
