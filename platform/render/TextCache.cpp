/*
 * Keeps text textures in a fixed array of nodes that two structures refer to by number: a hash
 * table for lookup and a doubly linked list for recency. Get asks Find first; a hit only moves the
 * node to the front of the list. A miss takes a node from TakeNode, fills it through the
 * rasteriser and the device, then enters it in both structures. Between calls, a node in use is in
 * the table and the list alike, and eviction must take it out of both.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <functional>

namespace platform {

size_t TextCache::HashOf(const Key& k) {
    const size_t h = std::hash<std::string_view>{}(k.text);
    return h ^ (size_t(k.size) * 0x9e3779b97f4a7c15ull) ^ (k.bold ? 0x51ed27ull : 0);
}

TextCache::TextCache(RenderDevice& device, TextRasteriser& rasteriser, int capacity)
    : device_(device), rasteriser_(rasteriser), nodes_(size_t(std::max(1, capacity))) {
    // At most half full, so probes stay short.
    size_t slots = 1;
    while (slots < 2 * nodes_.size()) slots *= 2;
    // The requested capacity is raised to at least 1, so a capacity of 0 gives one node and two
    // slots, and 512 gives 1024 slots with mask 1023. The power of two lets the mask replace a
    // modulo.
    slots_.assign(slots, -1);
    mask_ = slots - 1;
}

int TextCache::Find(const Key& key, size_t hash) const {
    // Ends without a bound check because at least half the slots are empty, so each probe run
    // reaches a -1.
    for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
        const int i = slots_[s];
        if (i < 0) return -1;
        const Node& n = nodes_[size_t(i)];
        // The stored hash rules out most other entries cheaply; the full key comparison then
        // settles true collisions.
        if (n.hash == hash && Key{n.text, n.size, n.bold} == key) return i;
    }
}

void TextCache::Index(int node) {
    size_t s = nodes_[size_t(node)].hash & mask_;
    while (slots_[s] >= 0) s = (s + 1) & mask_;
    slots_[s] = node;
    ++indexed_;
}

// Must run while the node still has the hash it was indexed under, since that is where the search
// starts.
void TextCache::Unindex(int node) {
    size_t hole = nodes_[size_t(node)].hash & mask_;
    while (slots_[hole] != node) hole = (hole + 1) & mask_;
    slots_[hole] = -1;
    --indexed_;
    // Close the gap: later entries of the run move back unless they already sit at or
    // after their home slot (as seen from the hole).
    for (size_t s = (hole + 1) & mask_; slots_[s] >= 0; s = (s + 1) & mask_) {
        const size_t home = nodes_[size_t(slots_[s])].hash & mask_;
        // The second form covers a run that wraps. With 8 slots, hole 7 and s 0, an entry with
        // home 0 stays, while one with home 7 moves back into the hole; otherwise Find would stop
        // at the hole and miss it.
        const bool stays = hole <= s ? (hole < home && home <= s) : (hole < home || home <= s);
        if (stays) continue;
        slots_[hole] = slots_[s];
        slots_[s] = -1;
        hole = s;
    }
}

TextCache::~TextCache() {
    // Clear calls the device, so the device must outlive the cache.
    Clear();
}

const TextImage* TextCache::Get(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const Key key{utf8, pixelSize, bold};
    const size_t hash = HashOf(key);
    if (const int i = Find(key, hash); i >= 0) {
        if (head_ != i) {
            Unlink(i);
            PushFront(i);
        }
        return nodes_[size_t(i)].drawable ? &nodes_[size_t(i)].image : nullptr;
    }

    const int i = TakeNode();
    Node& n = nodes_[size_t(i)];
    n.hash = hash;
    n.text.assign(utf8);
    n.size = pixelSize;
    n.bold = bold;
    n.image = {};
    n.drawable = false;
    if (rasteriser_.Rasterise(utf8, pixelSize, bold, scratch_) && !scratch_.Empty()) {
        const TextureId t = device_.CreateTexture(scratch_.width, scratch_.height, scratch_.pixels.data());
        if (t.Valid()) {
            n.image = {t, scratch_.width, scratch_.height};
            n.drawable = true;
        }
    }
    n.used = true;
    Index(i);
    PushFront(i);
    return n.drawable ? &n.image : nullptr;
}

// Returns a node that is in neither the table nor the list; the caller has to fill it and add it
// to both. Capacity is at least 1, so tail_ is a real node once none is unused.
int TextCache::TakeNode() {
    if (unused_ < int(nodes_.size())) return unused_++;
    // Full: reuse the least recently used node.
    const int i = tail_;
    Node& n = nodes_[size_t(i)];
    Unlink(i);
    Unindex(i);  // before its text changes under the key
    if (n.drawable) device_.DestroyTexture(n.image.texture);
    n.used = false;
    return i;
}

void TextCache::Unlink(int i) {
    Node& n = nodes_[size_t(i)];
    if (n.prev >= 0)
        nodes_[size_t(n.prev)].next = n.next;
    else
        head_ = n.next;
    if (n.next >= 0)
        nodes_[size_t(n.next)].prev = n.prev;
    else
        tail_ = n.prev;
    n.prev = n.next = -1;
}

void TextCache::PushFront(int i) {
    Node& n = nodes_[size_t(i)];
    n.prev = -1;
    n.next = head_;
    if (head_ >= 0) nodes_[size_t(head_)].prev = i;
    head_ = i;
    if (tail_ < 0) tail_ = i;
}

void TextCache::Clear() {
    for (Node& n : nodes_) {
        if (n.used && n.drawable) device_.DestroyTexture(n.image.texture);
        n = Node{};
    }
    std::fill(slots_.begin(), slots_.end(), -1);
    indexed_ = 0;
    head_ = tail_ = -1;
    // Nodes are handed out from the start of the array again, which is right only because the loop
    // above reset them all.
    unused_ = 0;
}

}  // namespace platform
