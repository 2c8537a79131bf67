#pragma once
// Draws sprites straight into 32-bit pixels, for the software renderer: a rectangle of a
// source image scaled to a rectangle of the target with nearest sampling, mirrored if
// asked, its channels multiplied by a tint, blended over what is there ("source over"),
// inside a clip rectangle.
//
// It computes what SDL's software blitter computes for the same copy: the same source
// pixel for every target pixel (SDL's 16.16 steps, starting half a step in) and the same
// integer blend (each product divided by 255 and rounded down). It is several times
// faster: the blend is written over vectors of channels, which the compiler turns into
// SIMD instructions; a source row with the same pixels as the one sampled for the row
// above (a square's middle) is not sampled again; and the transparent ends of a row (the
// empty half of a triangle, rounded corners) are skipped, since blending a pixel of
// alpha 0 leaves the target as it was.
//
// Source and target pixels are ARGB8888 words (SDL's packed format, alpha in the top
// byte). Where SDL clips a scaled copy it samples the visible part anew, which can move
// a clipped sprite's samples by a pixel; here a clipped sprite samples exactly the pixels
// it shows unclipped.
#include <cstdint>
#include <vector>

namespace platform {

// Pixels of 32 bits, rows `pitch` pixels apart.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Target columns [from, to) of one row.
struct PixelSpan {
    int from = 0, to = 0;
};

struct SpriteBlit {
    PixelRect source;  // inside the source image
    PixelRect target;  // on the target before clipping: any size, may lie partly outside
    bool mirrorX = false, mirrorY = false;
    // Multiplies the source's channels, as bytes 0..255.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    // Target pixels left as they are, as if clipped away (w or h 0: none).
    PixelRect hole;
    // The same, a span a row: rows [holeRowsY, holeRowsY + holeRowsCount) of the target
    // leave holeRows[y - holeRowsY] as they are (from >= to: nothing). Kept by the caller.
    const PixelSpan* holeRows = nullptr;
    int holeRowsY = 0, holeRowsCount = 0;
};

// What a blit needs to know of one row of a source rectangle: where its transparent ends
// stop, and which rows about it have the same pixels.
struct SourceRow {
    int16_t from = 0, to = 0;  // the columns between the transparent ends (from == to: none)
    int32_t run = 0;           // the first row of the run of alike rows this one is in
    // The longest run of opaque pixels (alpha 255) in the row (solidFrom == solidTo: none).
    int16_t solidFrom = 0, solidTo = 0;
};

class SpriteBlitter {
public:
    // Draws `blit` into `target`, only inside `clip` (and the target). `rows`: the source
    // rectangle described by DescribeRows, kept by the caller for a sprite drawn often; found
    // anew when nullptr. Returns false, drawing nothing, when the source rectangle does not
    // lie inside the source image.
    bool Draw(const PixelView& target, PixelRect clip, const PixelView& source, const SpriteBlit& blit,
              const SourceRow* rows = nullptr);
    // The pixels of `rect` (inside `source`) as Draw samples them for a target of w x h,
    // unmirrored, into w * h pixels at `out`.
    static void Sample(const PixelView& source, PixelRect rect, int w, int h, uint32_t* out);
    // One entry per row of `rect`, which must lie inside `source`.
    static void DescribeRows(const PixelView& source, PixelRect rect, std::vector<SourceRow>& rows);

    // Blends opaque white with `alpha` over `count` pixels of one row (clipped by the
    // caller): what a white sprite does over its opaque pixels.
    void BlendWhiteRow(uint32_t* pixels, int count, uint8_t alpha);
    // Replaces each byte of `count` pixels of one row by table[byte], every channel alike:
    // what a run of white sprites over their opaque pixels does, worked out once.
    void MapBytesRow(uint32_t* pixels, int count, const uint8_t* table);

    // Fills `rect` of `target` (only inside `clip`) with one colour, an ARGB8888 word, as
    // SDL's software triangles of one colour do: opaque replaces; otherwise each channel is
    // colour * alpha / 256 plus target * (255 - alpha) / 256, each rounded down (alpha's
    // own channel taking 255 for the colour).
    void FillRect(const PixelView& target, PixelRect clip, PixelRect rect, uint32_t argb);
    // Fills a triangle of one colour as SDL's software triangles do: corners at whole
    // pixels (x0, y0, x1, y1, x2, y2), a pixel filled when its centre is inside or on a
    // top or left edge, within the corners' bounds (their right and bottom ends left out),
    // blended as FillRect blends. Draws nothing for a triangle with no area.
    void FillTriangle(const PixelView& target, PixelRect clip, const int (&corners)[6], uint32_t argb);
    // Draws a triangle of `source` as SDL's software triangles do: the pixels FillTriangle
    // fills, each showing the texel its corners' weights give (texels: the source pixel of
    // each corner, x and y), tinted by (r, g, b, a) and blended as SDL's tinted blit is.
    void BlitTriangle(const PixelView& target, PixelRect clip, const PixelView& source,
                      const int (&corners)[6], const int (&texels)[6], uint8_t r, uint8_t g, uint8_t b,
                      uint8_t a);

    // Target pixels blended since the last call (after clipping and trimming), for benchmarks.
    long TakeBlendedPixels();

    // Blends four pixels at a time where the machine has 256-bit vectors (AVX2), two
    // elsewhere; the same pixels either way. On by default where available; tests choose.
    static bool WideVectorsAvailable();
    void UseWideVectors(bool on);

private:
    // FillRect's blend over `count` pixels of one row.
    void FillRow(uint32_t* pixels, int count, uint32_t argb);

    std::vector<int> columns_;       // the source column of each visible target column
    std::vector<int> firstShowing_;  // unmirrored: the first of them at or after each source column
    std::vector<uint32_t> row_;      // one source row sampled at the target's columns
    std::vector<SourceRow> rows_;
    long blended_ = 0;
    bool wide_ = WideVectorsAvailable();
};

}  // namespace platform
