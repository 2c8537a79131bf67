#pragma once
// While a template is copied: which object of the copy stands for which object of the
// template, so references inside the template can be pointed into the copy.
#include <unordered_map>

#include "platform/core/Object.h"

namespace platform {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

template <class T>
void Ref<T>::Remap(const CloneMap& map) {
    T* current = Get();
    if (!current) return;
    if (Object* copy = map.Find(current)) Set(static_cast<T*>(copy));
}

}  // namespace platform
