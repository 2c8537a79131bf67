#include "platform/sdl/WhiteStacks.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

constexpr uint32_t kOpaqueWhite = 0xffffffffu;
// Middles (in half pixels) in one square of 2^kMiddleBits half pixels make one stack.
constexpr int kMiddleBits = 3;

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The distance d of every byte value after a run of white sprites over their opaque pixels,
// eight values a vector (GCC and Clang vector types, SIMD instructions on every machine):
// a stack works this out once for each of its sprites, so it is worth a few instructions.
constexpr int kLanes = 8;
using Lanes = uint16_t __attribute__((vector_size(2 * kLanes)));
struct Distances {
    Lanes lanes[256 / kLanes];
    // d -= d * alpha / 255, rounded down: white at `alpha` over every value so far.
    void Blend(uint16_t alpha) {
        for (Lanes& d : lanes) d -= Div255(d * alpha);
    }
    // Whether the run so far is one blend of white at `alpha` for every value.
    bool AsOne(uint16_t alpha) const {
        Lanes differ{}, d{};
        for (int i = 0; i < kLanes; ++i) d[i] = uint16_t(i);
        for (const Lanes& run : lanes) {
            differ |= run ^ (d - Div255(d * alpha));
            d += uint16_t(kLanes);
        }
        uint16_t bits = 0;
        for (int i = 0; i < kLanes; ++i) bits |= differ[i];
        return bits == 0;
    }
    // x / 255 rounded down, exact for every product of two bytes.
    static Lanes Div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }
};

bool None(PixelRect r) {
    return r.w <= 0 || r.h <= 0;
}

// The parts of `outer` outside `inner` (which lies inside it, or is empty): up to four
// rectangles, above, below, left and right.
template <typename Visit>
void Around(PixelRect outer, PixelRect inner, Visit&& visit) {
    if (None(inner)) {
        visit(outer);
        return;
    }
    const PixelRect parts[] = {
        {outer.x, outer.y, outer.w, inner.y - outer.y},
        {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - (inner.y + inner.h)},
        {outer.x, inner.y, inner.x - outer.x, inner.h},
        {inner.x + inner.w, inner.y, outer.x + outer.w - (inner.x + inner.w), inner.h},
    };
    for (const PixelRect& part : parts)
        if (!None(part)) visit(part);
}

}  // namespace

WhiteSource DescribeWhite(const PixelView& source, PixelRect rect) {
    WhiteSource out;
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* line = source.pixels + size_t(rect.y + y) * size_t(source.pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x)
            if ((line[x] >> 24) != 0 && (line[x] & 0xffffffu) != 0xffffffu) return out;
    }
    out.white = true;
    // Flash shapes are small; a long white line of text has no opaque middle worth finding.
    constexpr long kSearchedPixels = 128 * 128;
    if (long(rect.w) * rect.h > kSearchedPixels) return out;
    // The largest rectangle of opaque white: row by row, the height of the opaque column
    // ending at each pixel, and the widest run of columns at least as high as each one.
    std::vector<int> heights(size_t(std::max(rect.w, 0)), 0);
    long best = 0;
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* line = source.pixels + size_t(rect.y + y) * size_t(source.pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x)
            heights[size_t(x)] = line[x] == kOpaqueWhite ? heights[size_t(x)] + 1 : 0;
        for (int x = 0; x < rect.w; ++x) {
            const int h = heights[size_t(x)];
            if (h == 0 || long(h) * rect.w <= best) continue;
            int left = x, right = x + 1;
            while (left > 0 && heights[size_t(left - 1)] >= h) --left;
            while (right < rect.w && heights[size_t(right)] >= h) ++right;
            if (long(h) * (right - left) > best) {
                best = long(h) * (right - left);
                out.solid = {rect.x + left, rect.y + y - h + 1, right - left, h};
            }
        }
    }
    return out;
}

void WhiteStacks::Add(const PixelView& source, const SourceRow* rows, const WhiteSource& white,
                      const SpriteBlit& blit, PixelRect clip) {
    Kept& k = kept_.emplace_back();
    k.source = source;
    k.rows = rows;
    k.blit = blit;
    k.clip = clip;
    k.solid = SpriteBlitter::TargetShowing(blit, white.solid);
    k.middleX2 = 2 * blit.target.x + blit.target.w;
    k.middleY2 = 2 * blit.target.y + blit.target.h;
}

void WhiteStacks::Flush(const PixelView& target, SpriteBlitter& blitter) {
    if (kept_.empty()) return;
    // One stack: the same clip and about the same middle (whole pixels cut a sprite's
    // corner from its middle, so the middles of two sizes differ by a pixel or so); within
    // it, the largest first. The shared rectangles are cut to one another as they are
    // drawn, so a stack of sprites that do not nest exactly is drawn right too. Sorted by
    // two keys worked out once a sprite: the middle's cell, then the clip's place among
    // the clips of this flush (a handful: the board's, the screen's) and the size.
    const auto clipKey = [](const PixelRect& c) { return std::make_tuple(c.x, c.y, c.w, c.h); };
    clips_.clear();
    for (const Kept& k : kept_) {
        const bool seen = std::any_of(clips_.begin(), clips_.end(),
                                      [&](const PixelRect& c) { return clipKey(c) == clipKey(k.clip); });
        if (!seen) clips_.push_back(k.clip);
    }
    std::sort(clips_.begin(), clips_.end(),
              [&](const PixelRect& a, const PixelRect& b) { return clipKey(a) < clipKey(b); });
    // Signed to unsigned keeping the order.
    const auto ordered = [](int v) { return uint64_t(uint32_t(v) ^ 0x80000000u); };
    constexpr int64_t kAreas = (int64_t(1) << 40) - 1;
    order_.resize(kept_.size());
    for (size_t i = 0; i < kept_.size(); ++i) {
        const Kept& k = kept_[i];
        const auto clip = std::find_if(clips_.begin(), clips_.end(),
                                       [&](const PixelRect& c) { return clipKey(c) == clipKey(k.clip); });
        const int64_t area = std::min(int64_t(k.blit.target.w) * k.blit.target.h, kAreas);
        order_[i].stack = ordered(k.middleY2 >> kMiddleBits) << 32 | ordered(k.middleX2 >> kMiddleBits);
        order_[i].clipAndSize = uint64_t(clip - clips_.begin()) << 40 | uint64_t(kAreas - area);
        order_[i].index = uint32_t(i);
    }
    std::sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
        return std::tie(a.stack, a.clipAndSize, a.index) < std::tie(b.stack, b.clipAndSize, b.index);
    });
    const auto sameStack = [](const Order& a, const Order& b) {
        return a.stack == b.stack && a.clipAndSize >> 40 == b.clipAndSize >> 40;
    };
    const Order* begin = order_.data();
    const Order* const end = begin + order_.size();
    while (begin != end) {
        const Order* stackEnd = begin + 1;
        while (stackEnd != end && sameStack(*stackEnd, *begin)) ++stackEnd;
        DrawStack(target, blitter, begin, stackEnd);
        begin = stackEnd;
    }
    kept_.clear();
}

void WhiteStacks::DrawStack(const PixelView& target, SpriteBlitter& blitter, const Order* begin,
                            const Order* end) {
    if (end - begin == 1) {
        const Kept& k = kept_[begin->index];
        blitter.Draw(target, k.clip, k.source, k.blit, k.rows);
        return;
    }
    // d of every target channel after the sprites so far, over their opaque pixels.
    Distances distance;
    for (int d = 0; d < 256; ++d) distance.lanes[d / kLanes][d % kLanes] = uint16_t(d);
    uint8_t table[256];
    PixelRect shared = kept_[begin->index].solid;  // opaque in this sprite and every larger one
    for (const Order* i = begin; i != end; ++i) {
        const Kept& k = kept_[i->index];
        // Each blit draws exactly the pixels it shows unclipped, so parts of it add up to it.
        SpriteBlit rim = k.blit;
        rim.hole = shared;
        blitter.Draw(target, k.clip, k.source, rim, k.rows);
        if (None(shared)) continue;
        distance.Blend(k.blit.a);
        const PixelRect next = i + 1 != end ? Intersect(kept_[i[1].index].solid, shared) : PixelRect{};
        // Mostly the run is as one blend of this sprite's opaque middle with some alpha, to a
        // step of rounding (always when one of them is opaque): that one is blended, fast.
        // Otherwise the table goes over the bytes.
        const int single = 255 - distance.lanes[255 / kLanes][255 % kLanes];
        if (distance.AsOne(uint16_t(single))) {
            blitter.BlendWhite(target, Intersect(shared, k.clip), next, uint8_t(single));
        } else {
            for (int c = 0; c < 256; ++c)
                table[c] = uint8_t(255 - distance.lanes[(255 - c) / kLanes][(255 - c) % kLanes]);
            Around(shared, next,
                   [&](PixelRect part) { blitter.MapBytes(target, Intersect(part, k.clip), table); });
        }
        shared = next;
    }
}

}  // namespace platform
