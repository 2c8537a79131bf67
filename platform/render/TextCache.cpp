#include "platform/render/TextCache.h"

#include <algorithm>
#include <functional>

namespace platform {

size_t TextCache::KeyHash::operator()(const Key& k) const {
    const size_t h = std::hash<std::string_view>{}(k.text);
    return h ^ (size_t(k.size) * 0x9e3779b97f4a7c15ull) ^ (k.bold ? 0x51ed27ull : 0);
}

TextCache::TextCache(RenderDevice& device, TextRasteriser& rasteriser, int capacity)
    : device_(device), rasteriser_(rasteriser), nodes_(size_t(std::max(1, capacity))) {
    index_.reserve(nodes_.size());
}

TextCache::~TextCache() {
    Clear();
}

const TextImage* TextCache::Get(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    if (const auto it = index_.find(Key{utf8, pixelSize, bold}); it != index_.end()) {
        const int i = it->second;
        if (head_ != i) {
            Unlink(i);
            PushFront(i);
        }
        return nodes_[size_t(i)].drawable ? &nodes_[size_t(i)].image : nullptr;
    }

    const int i = TakeNode();
    Node& n = nodes_[size_t(i)];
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
    index_.emplace(Key{n.text, n.size, n.bold}, i);
    PushFront(i);
    return n.drawable ? &n.image : nullptr;
}

int TextCache::TakeNode() {
    if (unused_ < int(nodes_.size())) return unused_++;
    // Full: reuse the least recently used node.
    const int i = tail_;
    Node& n = nodes_[size_t(i)];
    Unlink(i);
    index_.erase(Key{n.text, n.size, n.bold});  // before its text changes under the key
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
    index_.clear();
    head_ = tail_ = -1;
    unused_ = 0;
}

}  // namespace platform
