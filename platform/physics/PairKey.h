#pragma once
// Engine side. A pair of colliders by their join ids (Collider::JoinId), smaller first,
// and the helper that keeps an event list free of repeats.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

namespace platform {

struct PairKey {
    uint64_t lo = 0, hi = 0;
    static PairKey Of(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
    auto operator<=>(const PairKey&) const = default;
};

// A key and where its event stands in the list, for sorting the keys without the events.
struct PairOrder {
    PairKey key;
    uint32_t at;
};

// Keeps the first event of each key, in the order they were recorded. Items carry a `key`
// (PairKey) and an `order` (recording index). Recorded in order, as they are, only the
// keys are sorted (in `scratch`, which keeps its memory between calls) and the repeats
// removed in place; otherwise the items themselves are sorted by key then order, the
// repeats dropped, and the rest sorted back by order. Neither allocates once warm.
template <class T>
void KeepFirstOfEachPair(std::vector<T>& items, std::vector<PairOrder>& scratch) {
    if (items.size() < 2) return;
    bool inOrder = true;
    for (size_t i = 1; i < items.size() && inOrder; ++i) inOrder = items[i - 1].order < items[i].order;
    if (inOrder) {
        scratch.clear();
        for (size_t i = 0; i < items.size(); ++i) scratch.push_back({items[i].key, uint32_t(i)});
        std::sort(scratch.begin(), scratch.end(), [](const PairOrder& a, const PairOrder& b) {
            return a.key != b.key ? a.key < b.key : a.at < b.at;
        });
        // A repeat's order is overwritten with a mark, and the marked items removed.
        constexpr uint32_t kRepeat = UINT32_MAX;
        bool repeats = false;
        for (size_t j = 1; j < scratch.size(); ++j) {
            if (scratch[j].key != scratch[j - 1].key) continue;
            items[scratch[j].at].order = kRepeat;
            repeats = true;
        }
        if (repeats) std::erase_if(items, [](const T& item) { return item.order == kRepeat; });
        return;
    }
    std::sort(items.begin(), items.end(),
              [](const T& a, const T& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    auto end = std::unique(items.begin(), items.end(), [](const T& a, const T& b) { return a.key == b.key; });
    items.erase(end, items.end());
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.order < b.order; });
}

}  // namespace platform
