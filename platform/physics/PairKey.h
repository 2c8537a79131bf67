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

// Keeps the first event of each key, in the order they were recorded, without
// allocating: sort by key then order, drop repeats, sort back by order. Items carry a
// `key` (PairKey) and an `order` (recording index).
template <class T>
void KeepFirstOfEachPair(std::vector<T>& items) {
    if (items.size() < 2) return;
    std::sort(items.begin(), items.end(),
              [](const T& a, const T& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    auto end = std::unique(items.begin(), items.end(), [](const T& a, const T& b) { return a.key == b.key; });
    items.erase(end, items.end());
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.order < b.order; });
}

}  // namespace platform
