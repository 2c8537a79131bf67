#include "platform/sdl/WhiteStacks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace platform {

namespace {

// Middles (in half pixels) in one square of 2^kMiddleBits half pixels make one stack.
constexpr int kMiddleBits = 3;

// The distance d of every byte value after a run of white sprites over their opaque pixels,
// eight values a vector (GCC and Clang vector types, SIMD instructions on every machine):
// a stack works this out once for each of its sprites, so it is worth a few instructions.
constexpr int kLanes = 8;
using Lanes = uint16_t __attribute__((vector_size(2 * kLanes)));
struct Distances {
    Lanes lanes[256 / kLanes];
    // No sprite yet: every d as it is.
    void Start() {
        Lanes d{};
        for (int i = 0; i < kLanes; ++i) d[i] = uint16_t(i);
        for (Lanes& run : lanes) {
            run = d;
            d += uint16_t(kLanes);
        }
    }
    // What the run so far makes of each channel byte c: 255 - d(255 - c).
    void Table(uint8_t* table) const {
        uint16_t flat[256];
        std::memcpy(flat, lanes, sizeof flat);
        for (int c = 0; c < 256; ++c) table[c] = uint8_t(255 - flat[255 - c]);
    }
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

}  // namespace

WhiteSource DescribeWhite(const PixelView& source, PixelRect rect) {
    WhiteSource out;
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* line = source.pixels + size_t(rect.y + y) * size_t(source.pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x)
            if ((line[x] >> 24) != 0 && (line[x] & 0xffffffu) != 0xffffffu) return out;
    }
    out.white = true;
    return out;
}

void WhiteStacks::Add(const PixelView& source, const SourceRow* rows, const SpriteBlit& blit,
                      PixelRect clip) {
    Kept& k = kept_.emplace_back();
    k.source = source;
    k.rows = rows;
    k.blit = blit;
    k.clip = clip;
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
    const Kept& largest = kept_[begin->index];
    const PixelRect& clip = largest.clip;  // the stack's, all alike
    // The rows of the largest sprite that show, and the columns of the clip: only there can a
    // pixel be opaque in every sprite so far.
    const int rows0 = std::max({largest.blit.target.y, clip.y, 0});
    const int rows1 =
        std::min({largest.blit.target.y + largest.blit.target.h, clip.y + clip.h, target.height});
    const int columns0 = std::max(clip.x, 0), columns1 = std::min(clip.x + clip.w, target.width);
    if (end - begin == 1 || rows1 <= rows0 || columns1 <= columns0) {
        for (const Order* i = begin; i != end; ++i) {
            const Kept& k = kept_[i->index];
            blitter.Draw(target, k.clip, k.source, k.blit, k.rows);
        }
        return;
    }
    // The target columns of each row where a sprite's opaque pixels show, from its rows'
    // longest opaque runs: `first_` holds, for each source column, the first target column
    // showing it or one after it (the sampling's 16.16 steps, as the blit takes them).
    int stepY = 0;
    const Kept* sprite = nullptr;
    const auto prepare = [&](const Kept& k) {
        sprite = &k;
        const PixelRect& src = k.blit.source;
        const PixelRect& dst = k.blit.target;
        const int stepX = (src.w << 16) / dst.w;
        stepY = (src.h << 16) / dst.h;
        first_.resize(size_t(src.w) + 1);
        int column = 0;
        int64_t at = stepX / 2;
        for (int c = 0; c <= src.w; ++c) {
            while (column < dst.w && (at >> 16) < c) {
                ++column;
                at += stepX;
            }
            first_[size_t(c)] = column;
        }
    };
    const auto opaqueIn = [&](int y) {
        const PixelRect& dst = sprite->blit.target;
        if (y < dst.y || y >= dst.y + dst.h) return PixelSpan{};
        const int sy = int((int64_t(stepY / 2) + int64_t(y - dst.y) * stepY) >> 16);
        const SourceRow& row = sprite->rows[sy];
        if (row.solidTo <= row.solidFrom) return PixelSpan{};
        const int from = std::max(dst.x + first_[size_t(row.solidFrom)], columns0);
        const int to = std::min(dst.x + first_[size_t(row.solidTo)], columns1);
        return to > from ? PixelSpan{from, to} : PixelSpan{};
    };
    // Row by row, the pixels opaque in every sprite so far.
    shared_.resize(size_t(rows1 - rows0));
    prepare(largest);
    for (int y = rows0; y < rows1; ++y) shared_[size_t(y - rows0)] = opaqueIn(y);
    // d of every target channel after the sprites so far, over their opaque pixels.
    Distances distance;
    distance.Start();
    uint8_t table[256];
    bool anyShared = true;
    for (const Order* i = begin; i != end; ++i) {
        const Kept& k = kept_[i->index];
        if (!anyShared) {
            blitter.Draw(target, k.clip, k.source, k.blit, k.rows);
            continue;
        }
        // Each blit draws exactly the pixels it shows unclipped, so parts of it add up to it.
        SpriteBlit rim = k.blit;
        rim.holeRows = shared_.data();
        rim.holeRowsY = rows0;
        rim.holeRowsCount = rows1 - rows0;
        blitter.Draw(target, k.clip, k.source, rim, k.rows);
        distance.Blend(k.blit.a);
        const bool more = i + 1 != end;
        if (more) prepare(kept_[i[1].index]);
        // Mostly the run is as one blend of this sprite's opaque middle with some alpha, to a
        // step of rounding (always when one of them is opaque): that one is blended, fast.
        // Otherwise the table goes over the bytes.
        // Worked out for the first pixels that need it: most sprites of a stack shrink the
        // shared part by a row or two, many by none.
        const int single = 255 - distance.lanes[255 / kLanes][255 % kLanes];
        int asOne = -1;  // not worked out yet
        const auto ring = [&](uint32_t* pixels, int count) {
            if (count <= 0) return;
            if (asOne < 0) {
                asOne = distance.AsOne(uint16_t(single)) ? 1 : 0;
                if (!asOne) distance.Table(table);
            }
            if (asOne)
                blitter.BlendWhiteRow(pixels, count, uint8_t(single));
            else
                blitter.MapBytesRow(pixels, count, table);
        };
        // The pixels opaque in every sprite so far but not in the next one get them all at
        // once; the rest wait for the next.
        anyShared = false;
        for (int y = rows0; y < rows1; ++y) {
            PixelSpan& shared = shared_[size_t(y - rows0)];
            if (shared.to <= shared.from) continue;
            PixelSpan next;
            if (more) {
                const PixelSpan opaque = opaqueIn(y);
                next = {std::max(shared.from, opaque.from), std::min(shared.to, opaque.to)};
                if (next.to <= next.from) next = {};
            }
            uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch);
            if (next.to > next.from) {
                ring(out + shared.from, next.from - shared.from);
                ring(out + next.to, shared.to - next.to);
                anyShared = true;
            } else {
                ring(out + shared.from, shared.to - shared.from);
            }
            shared = next;
        }
    }
}

}  // namespace platform
