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
    k.sequence = int(kept_.size());
}

void WhiteStacks::Flush(const PixelView& target, SpriteBlitter& blitter) {
    if (kept_.empty()) return;
    order_.resize(kept_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
    // One stack: the same clip and about the same middle (whole pixels cut a sprite's
    // corner from its middle, so the middles of two sizes differ by a pixel or so); within
    // it, the largest first. The shared rectangles are cut to one another as they are
    // drawn, so a stack of sprites that do not nest exactly is drawn right too.
    const auto stackOf = [this](uint32_t i) {
        const Kept& k = kept_[i];
        return std::make_tuple(k.middleY2 >> kMiddleBits, k.middleX2 >> kMiddleBits, k.clip.x, k.clip.y,
                               k.clip.w, k.clip.h);
    };
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const auto sa = stackOf(a), sb = stackOf(b);
        if (sa != sb) return sa < sb;
        const long areaA = long(kept_[a].blit.target.w) * kept_[a].blit.target.h;
        const long areaB = long(kept_[b].blit.target.w) * kept_[b].blit.target.h;
        if (areaA != areaB) return areaA > areaB;
        return kept_[a].sequence < kept_[b].sequence;
    });
    const uint32_t* begin = order_.data();
    const uint32_t* const end = begin + order_.size();
    while (begin != end) {
        const uint32_t* stackEnd = begin + 1;
        while (stackEnd != end && stackOf(*stackEnd) == stackOf(*begin)) ++stackEnd;
        DrawStack(target, blitter, begin, stackEnd);
        begin = stackEnd;
    }
    kept_.clear();
}

void WhiteStacks::DrawStack(const PixelView& target, SpriteBlitter& blitter, const uint32_t* begin,
                            const uint32_t* end) {
    if (end - begin == 1) {
        const Kept& k = kept_[*begin];
        blitter.Draw(target, k.clip, k.source, k.blit, k.rows);
        return;
    }
    // d of every target channel after the sprites so far, over their opaque pixels.
    uint8_t distance[256];
    for (int d = 0; d < 256; ++d) distance[d] = uint8_t(d);
    uint8_t table[256];
    PixelRect shared = kept_[*begin].solid;  // opaque in this sprite and every larger one
    for (const uint32_t* i = begin; i != end; ++i) {
        const Kept& k = kept_[*i];
        // Each blit draws exactly the pixels it shows unclipped, so parts of it add up to it.
        SpriteBlit rim = k.blit;
        rim.hole = shared;
        blitter.Draw(target, k.clip, k.source, rim, k.rows);
        if (None(shared)) continue;
        for (int d = 0; d < 256; ++d) distance[d] = uint8_t(distance[d] - distance[d] * k.blit.a / 255);
        const PixelRect next = i + 1 != end ? Intersect(kept_[i[1]].solid, shared) : PixelRect{};
        // Mostly the run is as one blend of this sprite's opaque middle with some alpha, to a
        // step of rounding (always when one of them is opaque): that one is blended, fast.
        // Otherwise the table goes over the bytes.
        const int single = 255 - distance[255];
        bool asOne = true;
        for (int d = 0; d < 256 && asOne; ++d) asOne = distance[d] == d - d * single / 255;
        if (asOne) {
            blitter.BlendWhite(target, Intersect(shared, k.clip), next, uint8_t(single));
        } else {
            for (int c = 0; c < 256; ++c) table[c] = uint8_t(255 - distance[255 - c]);
            Around(shared, next,
                   [&](PixelRect part) { blitter.MapBytes(target, Intersect(part, k.clip), table); });
        }
        shared = next;
    }
}

}  // namespace platform
