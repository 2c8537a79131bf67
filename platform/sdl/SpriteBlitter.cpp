#include "platform/sdl/SpriteBlitter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

static_assert(std::endian::native == std::endian::little,
              "an ARGB8888 word is read as the bytes b, g, r, a in memory");

// Pixels as their channel bytes (b, g, r, a each), and the same widened to 16 bits, where
// the product of two channels fits: two pixels a vector on every machine (SSE2 on x86-64,
// NEON on ARM), four where the machine has 256-bit registers (AVX2). GCC and Clang vector
// types: the compiler turns each operation into SIMD instructions. Vectors are passed by
// reference: a 256-bit one passed by value would change the calling convention where the
// machine has no registers for it.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Wide8 = uint16_t __attribute__((vector_size(16)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Wide16 = uint16_t __attribute__((vector_size(32)));

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VOLLEY_BLIT_AVX2 1
#define VOLLEY_AVX2 __attribute__((target("avx2")))
#endif

// x / 255 rounded down, exact for every product of two channels (x <= 255 * 255).
template <typename Wide>
[[gnu::always_inline]] inline void Div255(Wide& x) {
    x = (x + 1 + (x >> 8)) >> 8;
}
[[gnu::always_inline]] inline void SpreadAlpha(const Wide8& s, Wide8& alpha) {
    alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
}
[[gnu::always_inline]] inline void SpreadAlpha(const Wide16& s, Wide16& alpha) {
    alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}

// Target pixels: tint the source, premultiply its colours by its alpha, and lay it over
// the target: out = source * alpha + target * (1 - alpha), alpha included, each product
// rounded down to a byte as SDL's blitter does.
template <typename Bytes, typename Wide, bool kTinted>
[[gnu::always_inline]] inline void BlendBlock(const uint32_t* source, uint32_t* target, const Wide& tint,
                                              const Wide& alphaLanes) {
    Bytes sourceBytes, targetBytes;
    std::memcpy(&sourceBytes, source, sizeof sourceBytes);
    std::memcpy(&targetBytes, target, sizeof targetBytes);
    Wide s = __builtin_convertvector(sourceBytes, Wide);
    Wide t = __builtin_convertvector(targetBytes, Wide);
    if constexpr (kTinted) {
        s *= tint;
        Div255(s);
    }
    Wide alpha;
    SpreadAlpha(s, alpha);
    // The colours are multiplied by the alpha; the alpha by 255 (alphaLanes), which keeps it.
    s *= alpha | alphaLanes;
    t *= 255 - alpha;
    Div255(s);
    Div255(t);
    const Bytes outBytes = __builtin_convertvector(s + t, Bytes);
    std::memcpy(target, &outBytes, sizeof outBytes);
}

// A sprite's tint, and which lanes hold an alpha, for either width of vector.
struct Tint {
    bool tinted = false;  // any channel below 255
    Wide8 narrow, narrowAlphaLanes;
    Wide16 wide, wideAlphaLanes;
};

Tint MakeTint(const SpriteBlit& blit) {
    Tint tint;
    tint.tinted = blit.r != 255 || blit.g != 255 || blit.b != 255 || blit.a != 255;
    const uint16_t b = blit.b, g = blit.g, r = blit.r, a = blit.a;
    tint.narrow = Wide8{b, g, r, a, b, g, r, a};
    tint.narrowAlphaLanes = Wide8{0, 0, 0, 255, 0, 0, 0, 255};
    tint.wide = Wide16{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
    tint.wideAlphaLanes = Wide16{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    return tint;
}

template <typename Bytes, typename Wide, bool kTinted>
[[gnu::always_inline]] inline void BlendRowOf(const uint32_t* source, uint32_t* target, int count,
                                              const Tint& tint) {
    constexpr int kPixels = int(sizeof(Bytes) / 4);
    int i = 0;
    // Four source pixels all transparent leave the target as it is, and all opaque (with
    // no tint) replace it: the blend above gives exactly that (x * 255 / 255 is x, and a
    // product with 0 is 0), so those blocks skip the arithmetic. A sprite's middle is
    // mostly one or the other.
    for (; i + 4 <= count; i += 4) {
        const uint32_t all = source[i] & source[i + 1] & source[i + 2] & source[i + 3];
        const uint32_t any = source[i] | source[i + 1] | source[i + 2] | source[i + 3];
        if ((any >> 24) == 0) continue;
        if (!kTinted && (all >> 24) == 255) {
            std::memcpy(target + i, source + i, 4 * sizeof(uint32_t));
            continue;
        }
        if constexpr (kPixels == 4) {
            BlendBlock<Bytes16, Wide16, kTinted>(source + i, target + i, tint.wide, tint.wideAlphaLanes);
        } else {
            BlendBlock<Bytes8, Wide8, kTinted>(source + i, target + i, tint.narrow, tint.narrowAlphaLanes);
            BlendBlock<Bytes8, Wide8, kTinted>(source + i + 2, target + i + 2, tint.narrow,
                                               tint.narrowAlphaLanes);
        }
    }
    for (; i + 2 <= count; i += 2)
        BlendBlock<Bytes8, Wide8, kTinted>(source + i, target + i, tint.narrow, tint.narrowAlphaLanes);
    // The last pixel on its own, through a pair whose other pixel is left out (the source
    // may end here).
    if (i < count) {
        uint32_t s[2] = {source[i], 0}, t[2] = {target[i], 0};
        BlendBlock<Bytes8, Wide8, kTinted>(s, t, tint.narrow, tint.narrowAlphaLanes);
        target[i] = t[0];
    }
}

// One row: count pixels of source over target.
void BlendRow(const uint32_t* source, uint32_t* target, int count, const Tint& tint) {
    if (tint.tinted)
        BlendRowOf<Bytes8, Wide8, true>(source, target, count, tint);
    else
        BlendRowOf<Bytes8, Wide8, false>(source, target, count, tint);
}

#if VOLLEY_BLIT_AVX2
VOLLEY_AVX2 void BlendRowAvx2(const uint32_t* source, uint32_t* target, int count, const Tint& tint) {
    if (tint.tinted)
        BlendRowOf<Bytes16, Wide16, true>(source, target, count, tint);
    else
        BlendRowOf<Bytes16, Wide16, false>(source, target, count, tint);
}
#endif

using RowBlend = void (*)(const uint32_t*, uint32_t*, int, const Tint&);
#if VOLLEY_BLIT_AVX2
constexpr RowBlend WideRow = BlendRowAvx2;
#else
constexpr RowBlend WideRow = BlendRow;
#endif

// White at alpha a over the target, as BlendBlock gives it for a white source tinted
// (255, 255, 255, a): every channel, the alpha's too, becomes a + t * (255 - a) / 255.
template <typename Bytes, typename Wide>
[[gnu::always_inline]] inline void WhiteBlock(uint32_t* target, uint16_t alpha) {
    Bytes targetBytes;
    std::memcpy(&targetBytes, target, sizeof targetBytes);
    Wide t = __builtin_convertvector(targetBytes, Wide);
    t *= uint16_t(255 - alpha);
    Div255(t);
    t += alpha;
    const Bytes outBytes = __builtin_convertvector(t, Bytes);
    std::memcpy(target, &outBytes, sizeof outBytes);
}

template <typename Bytes, typename Wide>
[[gnu::always_inline]] inline void WhiteRowOf(uint32_t* target, int count, uint8_t alpha) {
    constexpr int kPixels = int(sizeof(Bytes) / 4);
    int i = 0;
    if constexpr (kPixels == 4) {
        for (; i + 4 <= count; i += 4) WhiteBlock<Bytes16, Wide16>(target + i, alpha);
    }
    for (; i + 2 <= count; i += 2) WhiteBlock<Bytes8, Wide8>(target + i, alpha);
    if (i < count) {
        uint32_t t[2] = {target[i], 0};
        WhiteBlock<Bytes8, Wide8>(t, alpha);
        target[i] = t[0];
    }
}

void WhiteRow(uint32_t* target, int count, uint8_t alpha) {
    WhiteRowOf<Bytes8, Wide8>(target, count, alpha);
}

#if VOLLEY_BLIT_AVX2
VOLLEY_AVX2 void WhiteRowAvx2(uint32_t* target, int count, uint8_t alpha) {
    WhiteRowOf<Bytes16, Wide16>(target, count, alpha);
}
#endif

using WhiteBlend = void (*)(uint32_t*, int, uint8_t);
#if VOLLEY_BLIT_AVX2
constexpr WhiteBlend WideWhite = WhiteRowAvx2;
#else
constexpr WhiteBlend WideWhite = WhiteRow;
#endif

bool Transparent(uint32_t argb) {
    return (argb >> 24) == 0;
}

// Which source pixel target pixel `i` of a `targetSize` span shows: SDL's 16.16 step from
// the middle of the first pixel (64 bits: a huge target times the step would overflow an
// int). Mirrored, the target pixel shows what its mirror image shows unmirrored, as SDL
// mirrors a copy after scaling it.
int SourceIndex(int i, int step, int targetSize, bool mirror) {
    if (mirror) i = targetSize - 1 - i;
    return int((int64_t(step / 2) + int64_t(i) * step) >> 16);
}

}  // namespace

bool SpriteBlitter::Draw(const PixelView& target, PixelRect clip, const PixelView& source,
                         const SpriteBlit& blit, const SourceRow* rows) {
    const PixelRect& src = blit.source;
    const PixelRect& dst = blit.target;
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.w > source.width - src.x ||
        src.h > source.height - src.y || src.w > 0x7fff || src.h > 0x7fff)
        return false;
    if (dst.w <= 0 || dst.h <= 0 || blit.a == 0) return true;
    // The visible part, in 64 bits so that a rectangle far off the target cannot overflow.
    const int x0 = int(std::max({int64_t(dst.x), int64_t(clip.x), int64_t(0)}));
    const int y0 = int(std::max({int64_t(dst.y), int64_t(clip.y), int64_t(0)}));
    const int x1 = int(std::min({int64_t(dst.x) + dst.w, int64_t(clip.x) + clip.w, int64_t(target.width)}));
    const int y1 = int(std::min({int64_t(dst.y) + dst.h, int64_t(clip.y) + clip.h, int64_t(target.height)}));
    if (x1 <= x0 || y1 <= y0) return true;

    const int stepX = (src.w << 16) / dst.w, stepY = (src.h << 16) / dst.h;
    const int count = x1 - x0;
    // A source row shown at its own size and unmirrored is blended from where it lies.
    const bool direct = stepX == 0x10000 && !blit.mirrorX;
    if (!direct) {
        if (columns_.size() < size_t(count)) columns_.resize(size_t(count));  // grows, then keeps
        if (row_.size() < size_t(count)) row_.resize(size_t(count));
        for (int k = 0; k < count; ++k)
            columns_[size_t(k)] = SourceIndex(x0 - dst.x + k, stepX, dst.w, blit.mirrorX);
        if (!blit.mirrorX) {
            // The first visible column showing each source column or one after it: a row's
            // ends looked up instead of searched for, row after row.
            if (firstShowing_.size() < size_t(src.w) + 1) firstShowing_.resize(size_t(src.w) + 1);
            int k = 0;
            for (int c = 0; c <= src.w; ++c) {
                while (k < count && columns_[size_t(k)] < c) ++k;
                firstShowing_[size_t(c)] = k;
            }
        }
    }
    const Tint tint = MakeTint(blit);
    const RowBlend blendRow = wide_ ? WideRow : BlendRow;

    // The visible target columns [first, last) that show source columns [from, to).
    const int offset = x0 - dst.x;
    const auto visible = [&](int from, int to, int& first, int& last) {
        if (direct) {
            first = std::clamp(from - offset, 0, count);
            last = std::clamp(to - offset, 0, count);
            return;
        }
        const auto begin = columns_.begin(), end = columns_.begin() + count;
        if (!blit.mirrorX) {
            first = firstShowing_[size_t(from)];
            last = firstShowing_[size_t(to)];
        } else {
            first = int(std::partition_point(begin, end, [to](int c) { return c >= to; }) - begin);
            last = int(std::partition_point(begin, end, [from](int c) { return c >= from; }) - begin);
        }
    };

    if (!rows) {
        DescribeRows(source, src, rows_);
        rows = rows_.data();
    }
    const uint32_t* row = nullptr;  // the source pixel of each visible target column
    // The hole, in visible columns (relative to x0) and target rows; none: no row is in it.
    const bool holed = blit.hole.w > 0 && blit.hole.h > 0;
    const int holeY0 = holed ? blit.hole.y : 0, holeY1 = holed ? blit.hole.y + blit.hole.h : 0;
    const int rectX0 = blit.hole.x - x0, rectX1 = blit.hole.x + blit.hole.w - x0;
    int sampledRun = -1, first = 0, last = 0;
    const uint32_t* line = nullptr;
    // The columns of the sampled run's row left unsampled, being in the hole: [unsampledFrom,
    // unsampledTo), sampled once a row outside the hole there needs them.
    int unsampledFrom = 0, unsampledTo = 0;
    const auto sample = [&](int from, int to) {
        for (int k = from; k < to; ++k) row_[size_t(k)] = line[columns_[size_t(k)]];
    };
    for (int y = y0; y < y1; ++y) {
        const int sy = SourceIndex(y - dst.y, stepY, dst.h, blit.mirrorY);
        const SourceRow& info = rows[sy];
        int holeX0 = 0, holeX1 = 0;
        if (blit.holeRows && y >= blit.holeRowsY && y - blit.holeRowsY < blit.holeRowsCount) {
            const PixelSpan& span = blit.holeRows[y - blit.holeRowsY];
            holeX0 = span.from - x0;
            holeX1 = span.to - x0;
        } else if (y >= holeY0 && y < holeY1) {
            holeX0 = rectX0;
            holeX1 = rectX1;
        }
        const bool inHole = holeX1 > holeX0;
        // A row with the same pixels as the one sampled before (a square's middle) is not
        // sampled again; a row's transparent ends are neither sampled nor blended, and a
        // scaled row is not sampled where the hole is until a row outside it needs that.
        if (info.run != sampledRun) {
            sampledRun = info.run;
            line = source.pixels + size_t(src.y + sy) * size_t(source.pitch) + src.x;
            visible(info.from, info.to, first, last);
            if (direct) {
                row = line + offset;
            } else {
                if (inHole) {
                    sample(first, std::min(last, holeX0));
                    sample(std::max(first, holeX1), last);
                    unsampledFrom = std::max(first, holeX0);
                    unsampledTo = std::min(last, holeX1);
                } else {
                    sample(first, last);
                    unsampledFrom = unsampledTo = 0;
                }
                row = row_.data();
            }
        } else if (!direct && unsampledFrom < unsampledTo) {
            if (inHole) {
                sample(unsampledFrom, std::min(unsampledTo, holeX0));
                sample(std::max(unsampledFrom, holeX1), unsampledTo);
                unsampledFrom = std::max(unsampledFrom, holeX0);
                unsampledTo = std::min(unsampledTo, holeX1);
            } else {
                sample(unsampledFrom, unsampledTo);
                unsampledFrom = unsampledTo = 0;
            }
        }
        if (first == last) continue;
        uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch) + x0;
        if (inHole) {
            // Left of the hole, then right of it.
            const int leftEnd = std::min(last, holeX0), rightStart = std::max(first, holeX1);
            if (first < leftEnd) blendRow(row + first, out + first, leftEnd - first, tint);
            if (rightStart < last) blendRow(row + rightStart, out + rightStart, last - rightStart, tint);
            blended_ += std::max(leftEnd - first, 0) + std::max(last - rightStart, 0);
            continue;
        }
        blendRow(row + first, out + first, last - first, tint);
        blended_ += last - first;
    }
    return true;
}

void SpriteBlitter::Sample(const PixelView& source, PixelRect rect, int w, int h, uint32_t* out) {
    if (w <= 0 || h <= 0) return;
    const int stepX = (rect.w << 16) / w, stepY = (rect.h << 16) / h;
    for (int y = 0; y < h; ++y) {
        const uint32_t* line =
            source.pixels + size_t(rect.y + SourceIndex(y, stepY, h, false)) * size_t(source.pitch) + rect.x;
        for (int x = 0; x < w; ++x)
            out[size_t(y) * size_t(w) + size_t(x)] = line[SourceIndex(x, stepX, w, false)];
    }
}

void SpriteBlitter::DescribeRows(const PixelView& source, PixelRect rect, std::vector<SourceRow>& rows) {
    rows.resize(size_t(std::max(rect.h, 0)));
    const uint32_t* above = nullptr;
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* line = source.pixels + size_t(rect.y + y) * size_t(source.pitch) + rect.x;
        SourceRow& row = rows[size_t(y)];
        row.run = above && std::memcmp(line, above, size_t(rect.w) * sizeof(uint32_t)) == 0
                      ? rows[size_t(y - 1)].run
                      : y;
        int from = 0, to = rect.w;
        while (from < to && Transparent(line[from])) ++from;
        while (to > from && Transparent(line[to - 1])) --to;
        row.from = int16_t(from);
        row.to = int16_t(to);
        int solidFrom = 0, solidTo = 0;
        for (int x = from; x < to;) {
            if ((line[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < to && (line[end] >> 24) == 255) ++end;
            if (end - x > solidTo - solidFrom) {
                solidFrom = x;
                solidTo = end;
            }
            x = end;
        }
        row.solidFrom = int16_t(solidFrom);
        row.solidTo = int16_t(solidTo);
        above = line;
    }
}

void SpriteBlitter::BlendWhiteRow(uint32_t* pixels, int count, uint8_t alpha) {
    if (count <= 0 || alpha == 0) return;
    (wide_ ? WideWhite : WhiteRow)(pixels, count, alpha);
    blended_ += count;
}

void SpriteBlitter::MapBytesRow(uint32_t* pixels, int count, const uint8_t* table) {
    if (count <= 0) return;
    auto* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (int i = 0, n = count * 4; i < n; ++i) bytes[i] = table[bytes[i]];
    blended_ += count;
}

bool SpriteBlitter::WideVectorsAvailable() {
#if VOLLEY_BLIT_AVX2
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

void SpriteBlitter::UseWideVectors(bool on) {
    wide_ = on && WideVectorsAvailable();
}

void SpriteBlitter::FillRow(uint32_t* row, int count, uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    blended_ += count;
    if (alpha == 255) {
        std::fill(row, row + count, argb);
        return;
    }
    // Each channel as SDL works it out: the colour's share and what is left of the
    // target's, each divided by 256 and rounded down (the colour's alpha counted as 255).
    const uint32_t keep = 255 - alpha;
    const uint32_t sA = 255 * alpha >> 8, sR = (argb >> 16 & 0xff) * alpha >> 8;
    const uint32_t sG = (argb >> 8 & 0xff) * alpha >> 8, sB = (argb & 0xff) * alpha >> 8;
    for (int i = 0; i < count; ++i) {
        const uint32_t d = row[i];
        row[i] = (sA + ((d >> 24) * keep >> 8)) << 24 | (sR + ((d >> 16 & 0xff) * keep >> 8)) << 16 |
                 (sG + ((d >> 8 & 0xff) * keep >> 8)) << 8 | (sB + ((d & 0xff) * keep >> 8));
    }
}

void SpriteBlitter::FillRect(const PixelView& target, PixelRect clip, PixelRect rect, uint32_t argb) {
    const int x0 = std::max({rect.x, clip.x, 0}), y0 = std::max({rect.y, clip.y, 0});
    const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, target.width});
    const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, target.height});
    if (x1 <= x0 || y1 <= y0 || (argb >> 24) == 0) return;
    for (int y = y0; y < y1; ++y)
        FillRow(target.pixels + size_t(y) * size_t(target.pitch) + size_t(x0), x1 - x0, argb);
}

namespace {

// The pixels of a triangle as SDL's software triangles find them, row by row, and the
// weights of its corners at a pixel. Corners at whole pixels; worked out in half pixels,
// so that a pixel's centre is a whole number.
class TriangleRows {
public:
    TriangleRows(const int (&c)[6], PixelRect clip, int width, int height) {
        for (int i = 0; i < 3; ++i) {
            x_[i] = 2L * c[2 * i];
            y_[i] = 2L * c[2 * i + 1];
        }
        const long area = Cross(0, 1, x_[2], y_[2]);
        sign_ = area > 0 ? 1 : -1;
        area_ = area * sign_;
        // A pixel on an edge is the triangle's when the edge is a top or a left one.
        for (int i = 0; i < 3; ++i) {
            const int p = (i + 1) % 3, q = (i + 2) % 3;  // the edge facing corner i
            const bool topLeft = area > 0 ? (y_[p] == y_[q] && x_[p] < x_[q]) || y_[q] < y_[p]
                                          : (y_[p] == y_[q] && x_[q] < x_[p]) || y_[p] < y_[q];
            bias_[i] = topLeft ? 0 : -1;
        }
        // Inside the corners' bounds, their right and bottom ends left out.
        x0_ = std::max({std::min({c[0], c[2], c[4]}), clip.x, 0});
        x1_ = std::min({std::max({c[0], c[2], c[4]}), clip.x + clip.w, width});
        y0 = std::max({std::min({c[1], c[3], c[5]}), clip.y, 0});
        y1 = std::min({std::max({c[1], c[3], c[5]}), clip.y + clip.h, height});
        if (area == 0) y1 = y0;
    }
    int y0 = 0, y1 = 0;  // rows [y0, y1)
    long Area() const { return area_; }

    // The columns [from, to) of row y inside the triangle (from >= to: none). Each edge's
    // test at a pixel's centre (px, py) is a * px + m >= 0 with m fixed for the row: the
    // columns it lets through are found by a division, not pixel by pixel.
    void Span(int y, long& from, long& to) const {
        const long py = 2L * y + 1;
        from = x0_;
        to = x1_;
        for (int i = 0; i < 3; ++i) {
            const int p = (i + 1) % 3, q = (i + 2) % 3;
            const long a = -sign_ * (y_[q] - y_[p]);
            const long m = sign_ * ((x_[q] - x_[p]) * (py - y_[p]) + (y_[q] - y_[p]) * x_[p]) + bias_[i];
            if (a == 0) {
                if (m < 0) to = from;
            } else if (a > 0) {
                // 2x + 1 >= least, the quotient -m / a rounded up: x >= (least - 1) / 2,
                // rounded up.
                const long least = -FloorDiv(m, a);
                from = std::max(from, FloorDiv(least, 2));
            } else {
                // 2x + 1 <= m / -a, rounded down.
                const long most = FloorDiv(m, -a);
                to = std::min(to, FloorDiv(most - 1, 2) + 1);
            }
        }
    }
    // Corner i's weight at the centre of pixel (x, y): Area() at the corner, 0 on the edge
    // facing it.
    long Weight(int i, int x, int y) const {
        return sign_ * Cross((i + 1) % 3, (i + 2) % 3, 2L * x + 1, 2L * y + 1);
    }

private:
    long Cross(int p, int q, long x, long y) const {
        return (x_[q] - x_[p]) * (y - y_[p]) - (y_[q] - y_[p]) * (x - x_[p]);
    }
    static long FloorDiv(long n, long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

    long x_[3], y_[3], bias_[3];
    long sign_ = 1, area_ = 0;
    int x0_ = 0, x1_ = 0;
};

}  // namespace

void SpriteBlitter::FillTriangle(const PixelView& target, PixelRect clip, const int (&c)[6], uint32_t argb) {
    if ((argb >> 24) == 0) return;
    const TriangleRows rows(c, clip, target.width, target.height);
    for (int y = rows.y0; y < rows.y1; ++y) {
        long from = 0, to = 0;
        rows.Span(y, from, to);
        if (from < to)
            FillRow(target.pixels + size_t(y) * size_t(target.pitch) + size_t(from), int(to - from), argb);
    }
}

void SpriteBlitter::BlitTriangle(const PixelView& target, PixelRect clip, const PixelView& source,
                                 const int (&c)[6], const int (&texels)[6], uint8_t r, uint8_t g, uint8_t b,
                                 uint8_t a) {
    const TriangleRows rows(c, clip, target.width, target.height);
    if (rows.y0 >= rows.y1 || source.width <= 0 || source.height <= 0) return;
    // The source corners as SDL takes them: a corner at the right or bottom end of their
    // bounds one texel in.
    long s[6];
    for (int i = 0; i < 6; ++i) s[i] = texels[i];
    for (int axis = 0; axis < 2; ++axis) {
        const long most = std::max({s[axis], s[2 + axis], s[4 + axis]});
        const long least = std::min({s[axis], s[2 + axis], s[4 + axis]});
        if (most > least)
            for (int i = 0; i < 3; ++i)
                if (s[2 * i + axis] == most) --s[2 * i + axis];
    }
    const long area = rows.Area();
    for (int y = rows.y0; y < rows.y1; ++y) {
        long from = 0, to = 0;
        rows.Span(y, from, to);
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        for (long x = from; x < to; ++x) {
            const long w0 = rows.Weight(0, int(x), y), w1 = rows.Weight(1, int(x), y);
            // SDL's texel: the weighted corners, each quotient cut toward zero.
            long sx = (w0 * (s[0] - s[4]) + w1 * (s[2] - s[4]) + s[4] * area) / area;
            long sy = (w0 * (s[1] - s[5]) + w1 * (s[3] - s[5]) + s[5] * area) / area;
            sx = std::clamp(sx, 0L, long(source.width - 1));
            sy = std::clamp(sy, 0L, long(source.height - 1));
            const uint32_t p = source.pixels[size_t(sy) * size_t(source.pitch) + size_t(sx)];
            // Tinted, then blended over the target, each product divided by 255 and rounded
            // down, as SDL's own blit does.
            const uint32_t sA = (p >> 24) * a / 255;
            uint32_t sR = (p >> 16 & 0xff) * r / 255, sG = (p >> 8 & 0xff) * g / 255,
                     sB = (p & 0xff) * b / 255;
            if (sA < 255) {
                sR = sR * sA / 255;
                sG = sG * sA / 255;
                sB = sB * sA / 255;
            }
            const uint32_t d = row[x], keep = 255 - sA;
            row[x] = (sA + keep * (d >> 24) / 255) << 24 | (sR + keep * (d >> 16 & 0xff) / 255) << 16 |
                     (sG + keep * (d >> 8 & 0xff) / 255) << 8 | (sB + keep * (d & 0xff) / 255);
        }
        if (from < to) blended_ += to - from;
    }
}

long SpriteBlitter::TakeBlendedPixels() {
    const long blended = blended_;
    blended_ = 0;
    return blended;
}

}  // namespace platform
