#pragma once
// The text textures of recent frames, by (text, pixel size, bold). The numbers on the
// squares are asked for every frame: a hit costs one hash lookup and allocates nothing,
// and so does a miss once the cache is full (a volley changes numbers every frame): the
// index is an open-addressing table over the fixed nodes, not a map of its own nodes.
// At most `capacity` entries live; the least recently used one is dropped (its texture
// destroyed) to make room. Texts that failed to rasterise are remembered too, so they are
// not retried (and logged) every frame. The textures of dropped entries are kept a while
// (at most kSpareTextures) and refilled for a new text that fits in one (the image at its
// top left, transparent round it; only the image's rectangle is drawn), so a volley's new
// numbers make no new textures.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"

namespace platform {

class TextCache : public TextRenderer {
public:
    static constexpr int kDefaultCapacity = 512;
    // Largest pixel size drawn; bigger requests are drawn at this size.
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kSpareTextures = 32;
    // New text textures are sized up to whole steps of this many pixels across.
    static constexpr int kTextureStep = 8;

    TextCache(RenderDevice& device, TextRasteriser& rasteriser, int capacity = kDefaultCapacity);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const TextImage* Get(std::string_view utf8, int pixelSize, bool bold = false) override;
    // Drops every entry and its texture.
    void Clear();
    int Size() const { return indexed_; }
    int Capacity() const { return int(nodes_.size()); }

private:
    // Points into the text of its node, which never moves (nodes_ is sized once).
    struct Key {
        std::string_view text;
        int size;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    static size_t HashOf(const Key& k);
    struct Node {
        size_t hash = 0;
        std::string text;
        int size = 0;
        bool bold = false;
        TextImage image;
        bool drawable = false;
        int prev = -1, next = -1;  // recency list, most recent at head_
        bool used = false;
    };

    struct Spare {
        TextureId texture;
        int width = 0, height = 0;
    };
    // The texture for a new image: a spare one of its size refilled, or a new one.
    TextureId TextureFor(const Image& image);
    // The image's pixels at the top left of a width-by-height texture, transparent round it.
    const uint32_t* PixelsIn(const Image& image, int width, int height);
    static int RoundUp(int value, int step);
    void KeepSpare(const TextImage& image);
    void TrimSpares();

    void Unlink(int i);
    void PushFront(int i);
    int TakeNode();
    // The index: slots of node numbers (-1 empty), linear probing.
    int Find(const Key& key, size_t hash) const;
    void Index(int node);
    void Unindex(int node);

    RenderDevice& device_;
    TextRasteriser& rasteriser_;
    std::vector<Node> nodes_;
    std::vector<int> slots_;
    size_t mask_ = 0;
    int indexed_ = 0;
    int head_ = -1, tail_ = -1;
    int unused_ = 0;  // nodes_[unused_..] have never been used
    Image scratch_;
    std::vector<Spare> spares_;     // oldest first
    std::vector<uint32_t> padded_;  // an image laid into a wider spare
};

}  // namespace platform
