#pragma once
// A small stack pool of components, for short-lived widgets such as flying reward icons.
// Spawn pops the most recently recycled member or clones the template's object; neither
// Spawn nor Recycle switches anything on or off: the callbacks do that if wanted.
//
//   auto pool = Extend::Pool::ComponentPool<UiImage>().CreateFromTemplete(icon, parent, true);
//   UiImage* fly = pool.Spawn();  ...  pool.Recycle(fly);
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RefList.h"
#include "platform/foundation/Log.h"

namespace Extend::Pool {

template <class T>
class ComponentPool {
public:
    using Action = std::function<void(T*)>;

    // isExistObj: temp is a live object of the scene and becomes the first free member.
    ComponentPool& CreateFromTemplete(T* temp, bool isExistObj, Action actionOnSpawn = nullptr,
                                      Action actionOnRecycle = nullptr) {
        _actionOnSpawn = std::move(actionOnSpawn);
        _actionOnRecycle = std::move(actionOnRecycle);
        _templete = temp;
        if (isExistObj && temp) {
            Recycle(temp);
            ++countAll_;
        }
        return *this;
    }
    ComponentPool& CreateFromTemplete(T* temp, platform::GameObject* parent, bool isExistObj,
                                      Action actionOnSpawn = nullptr, Action actionOnRecycle = nullptr) {
        _parent = parent;
        return CreateFromTemplete(temp, isExistObj, std::move(actionOnSpawn), std::move(actionOnRecycle));
    }

    // Null only when there is no free member and the template is gone.
    T* Spawn() {
        T* element = nullptr;
        while (!_stack.empty() && !element) {
            element = _stack.back().Get();  // a member destroyed meanwhile is skipped
            _stack.pop_back();
        }
        if (!element) {
            T* templete = _templete.Get();
            if (!templete) {
                platform::Log::Error("ComponentPool: the template is gone; nothing to spawn");
                return nullptr;
            }
            platform::GameObject* clone =
                platform::GameObject::Instantiate(templete->gameObject(), _parent.Get());
            element = clone->GetComponent<T>();
            ++countAll_;
        }
        if (_actionOnSpawn) _actionOnSpawn(element);
        return element;
    }

    void Recycle(T* element) {
        if (!element) return;
        if (!_stack.empty() && _stack.back().Get() == element) {
            platform::Log::Error("Internal error. The element has already recycle.");
            return;
        }
        if (_actionOnRecycle) _actionOnRecycle(element);
        _stack.emplace_back(element);
    }

    // Forgets the free members; the members themselves and countAll stay.
    void Clear() { _stack.clear(); }

    int32_t countAll() const { return countAll_; }
    int32_t countInactive() const { return static_cast<int32_t>(_stack.size()); }
    int32_t countActive() const { return countAll_ - countInactive(); }

    // For the owner's DeclareRefs: a copied owner's pool points into the copy.
    void DeclareRefs(platform::RefList& refs) { refs(_stack, _templete, _parent); }

private:
    int32_t countAll_ = 0;
    std::vector<platform::Ref<T>> _stack;
    Action _actionOnSpawn;
    Action _actionOnRecycle;
    platform::Ref<T> _templete;
    platform::Ref<platform::GameObject> _parent;
};

}  // namespace Extend::Pool
