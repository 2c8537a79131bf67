#pragma once
// Text as textures: white glyphs on transparent, tinted when drawn with DrawSprite.
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/TextureId.h"

namespace platform {

struct TextImage {
    TextureId texture;
    int width = 0;  // pixels; draw it 1:1 at the pixel size it was asked for
    int height = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The texture of one line of text; nullptr when there is nothing to draw (empty text,
    // no font). The pointer stays valid until the next Get.
    virtual const TextImage* Get(std::string_view utf8, int pixelSize, bool bold = false) = 0;
};

// Turns text into pixels; the backend's font library sits behind it.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    // White glyphs with coverage in alpha. False when the text cannot be drawn.
    virtual bool Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) = 0;
};

}  // namespace platform
