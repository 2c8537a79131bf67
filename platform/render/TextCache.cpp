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
    slots_.assign(slots, -1);
    mask_ = slots - 1;
    spares_.reserve(kSpareTextures + 1);  // one more while a dropped entry's texture waits
}

TextureId TextCache::TextureFor(const Image& image) {
    // The smallest spare at least as wide and as tall as the image, and at most twice its
    // area: the image goes to its top left, the rest transparent, and only the image's own
    // rectangle is ever drawn from it.
    const long area = long(image.width) * image.height;
    size_t best = spares_.size();
    for (size_t i = 0; i < spares_.size(); ++i) {
        const Spare& s = spares_[i];
        const long spareArea = long(s.width) * s.height;
        if (s.width < image.width || s.height < image.height || spareArea > 2 * area) continue;
        if (best == spares_.size() || spareArea < long(spares_[best].width) * spares_[best].height) best = i;
    }
    if (best < spares_.size()) {
        const Spare s = spares_[best];
        spares_.erase(spares_.begin() + std::ptrdiff_t(best));
        if (device_.UpdateTexture(s.texture, PixelsIn(image, s.width, s.height))) return s.texture;
        device_.DestroyTexture(s.texture);
    }
    // A new texture is made a little larger than its first text (widths in steps of
    // kTextureStep, heights of half that), so that texts of about the same size, such as
    // the numbers of a volley whose digits differ in width, fit each other's textures once
    // they are dropped, and a full cache stops making new ones.
    const int width = RoundUp(image.width, kTextureStep), height = RoundUp(image.height, kTextureStep / 2);
    return device_.CreateTexture(width, height, PixelsIn(image, width, height));
}

int TextCache::RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

const uint32_t* TextCache::PixelsIn(const Image& image, int width, int height) {
    if (width == image.width && height == image.height) return image.pixels.data();
    padded_.assign(size_t(width) * size_t(height), 0xFFFFFF00u);  // transparent white
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(y) * image.width, image.width,
                    padded_.begin() + std::ptrdiff_t(y) * width);
    return padded_.data();
}

void TextCache::KeepSpare(const TextImage& image) {
    // The spares are trimmed after the new text has taken its texture (TrimSpares), so the
    // texture just dropped can serve it even when the spares are full.
    int w = image.width, h = image.height;
    device_.TextureSize(image.texture, w, h);  // a refilled spare may be wider than its image
    spares_.push_back({image.texture, w, h});
}

void TextCache::TrimSpares() {
    while (spares_.size() > size_t(kSpareTextures)) {
        device_.DestroyTexture(spares_.front().texture);
        spares_.erase(spares_.begin());
    }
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
        const TextureId t = TextureFor(scratch_);
        if (t.Valid()) {
            n.image = {t, scratch_.width, scratch_.height};
            n.drawable = true;
        }
    }
    TrimSpares();
    n.used = true;
    Index(i);
    PushFront(i);
    return n.drawable ? &n.image : nullptr;
}

int TextCache::TakeNode() {
    if (unused_ < int(nodes_.size())) return unused_++;
    // Full: reuse the least recently used node.
    const int i = tail_;
    Node& n = nodes_[size_t(i)];
    Unlink(i);
    Unindex(i);  // before its text changes under the key
    if (n.drawable) KeepSpare(n.image);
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
    for (const Spare& s : spares_) device_.DestroyTexture(s.texture);
    spares_.clear();
    std::fill(slots_.begin(), slots_.end(), -1);
    indexed_ = 0;
    head_ = tail_ = -1;
    unused_ = 0;
}

}  // namespace platform
