#pragma once
// A component's references, declared once (Component::DeclareRefs):
//
//   void DeclareRefs(platform::RefList& refs) override { refs(txtScore, imgRunStar, stars); }
//
// Every Ref<T> field (alone, in an array or in a vector) and every Event field whose
// handlers may sit on objects of the same template is named there. The one declaration
// serves the copy of a template (each reference and handler into the template is pointed
// into the copy) and the check that no reference field was left out (RefCensus).
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {

class RefList {
public:
    // map: point references into a copy; declared: collect the addresses of the fields.
    explicit RefList(const CloneMap* map, std::vector<const void*>* declared = nullptr)
        : map_(map), declared_(declared) {}

    template <class... R>
    RefList& operator()(R&... fields) {
        (Visit(fields), ...);
        return *this;
    }

private:
    template <class T>
    void Visit(Ref<T>& ref) {
        if (map_) ref.Remap(*map_);
        if (declared_) declared_->push_back(&ref);
    }
    template <class... A>
    void Visit(Event<A...>& event) {
        if (map_) event.Remap(*map_);
    }
    template <class T, size_t N>
    void Visit(std::array<T, N>& fields) {
        for (T& f : fields) Visit(f);
    }
    template <class T, size_t N>
    void Visit(T (&fields)[N]) {
        for (T& f : fields) Visit(f);
    }
    template <class T>
    void Visit(std::vector<T>& fields) {
        for (T& f : fields) Visit(f);
    }
    // A plain member (a pool, a group of fields) that declares its own references.
    template <class T>
    auto Visit(T& member) -> decltype(member.DeclareRefs(*this)) {
        member.DeclareRefs(*this);
    }

    const CloneMap* map_;
    std::vector<const void*>* declared_;
};

}  // namespace platform
