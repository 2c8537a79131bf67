#pragma once
// White sprites piled on one another in the software target, drawn with less overdraw: a
// volley's hit flashes are white shapes that grow about the middle of a piece, a dozen at
// a time on a busy one, and blending each over the whole of the others was most of a
// software frame.
//
// Blended over a target channel c with alpha A, white gives 255 - d', where d = 255 - c
// and d' = d - floor(d * A / 255): white over white is white, and a run of white sprites
// over a pixel where they are all opaque is one table of d, whatever lies below. So the
// sprites of one stack (about the same middle, sorted largest first) are drawn row by row
// as: each one outside the span of the row where it and all larger ones are opaque (each
// row's longest opaque run, so a triangle shares its whole opaque part, not a rectangle in
// it), with its own alpha (its soft edges, as before); and what that span loses to the next
// sprite's, once, through the table of all of them so far. Every pixel is blended once for
// the stack's opaque middle and once for each edge that crosses it.
//
// What differs from drawing them one by one: the order the sprites reach a pixel in, which
// the rounding down of each blend can tell apart by a step of a byte.
#include <cstdint>
#include <vector>

#include "platform/sdl/SpriteBlitter.h"

namespace platform {

// What a source rectangle holds, for the stacks: whether every pixel that shows is white
// (of any alpha). Its opaque pixels are in its rows (SourceRow's solid runs).
struct WhiteSource {
    bool white = false;
};
WhiteSource DescribeWhite(const PixelView& source, PixelRect rect);

class WhiteStacks {
public:
    // Keeps a blit to draw at the next Flush. Only for a white source (DescribeWhite), a
    // white tint (r, g and b 255) and no mirroring; `rows` as SpriteBlitter::Draw takes them,
    // kept alive by the caller until the Flush.
    void Add(const PixelView& source, const SourceRow* rows, const SpriteBlit& blit, PixelRect clip);
    bool Empty() const { return kept_.empty(); }
    // Draws every kept blit into `target` and forgets them.
    void Flush(const PixelView& target, SpriteBlitter& blitter);

private:
    struct Kept {
        PixelView source;
        const SourceRow* rows = nullptr;
        SpriteBlit blit;
        PixelRect clip;
        int middleX2 = 0, middleY2 = 0;
    };
    // A kept blit's place in the drawing order.
    struct Order {
        uint64_t stack = 0;        // the cell of its middle
        uint64_t clipAndSize = 0;  // its clip's place (top 24 bits), then larger first
        uint32_t index = 0;        // in kept_, which is the order of the calls
    };
    void DrawStack(const PixelView& target, SpriteBlitter& blitter, const Order* begin, const Order* end);

    std::vector<Kept> kept_;
    std::vector<Order> order_;
    std::vector<PixelRect> clips_;   // the clips of the kept blits, each once, in order
    std::vector<PixelSpan> shared_;  // a stack's pixels opaque in every sprite so far, by row
    std::vector<int> first_;         // a sprite's first target column showing each source column
};

}  // namespace platform
