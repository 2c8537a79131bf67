#pragma once
// Text through SDL_ttf: white glyphs with anti-aliased alpha, one line per text, or
// several when the text holds line breaks. With no font at all every text is skipped,
// after one error line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/sdl/FontSearch.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlText : public TextRasteriser {
public:
    explicit SdlText(const FontSearch& search = FontSearch::Default());
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool HasFont() const { return !fontPath_.empty(); }
    const std::string& FontPath() const { return fontPath_; }
    bool CoversChinese() const { return coversChinese_; }
    // True when the font has a glyph for every character of the text (spaces included).
    bool Covers(std::string_view utf8);

    bool Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) override;

private:
    struct OpenFont {
        int size = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    TTF_Font* FontFor(int size, bool bold);
    bool Probe(const std::string& path, bool needChinese);

    bool ttfStarted_ = false;
    std::string fontPath_;
    bool coversChinese_ = false;
    std::vector<OpenFont> fonts_;  // a few sizes at once; the least used one is closed
    uint64_t uses_ = 0;
    std::string text_;  // SDL_ttf wants a terminated string
};

// The text renderer of the SDL backend: SDL_ttf behind a TextCache.
class SdlTextRenderer : public TextRenderer {
public:
    explicit SdlTextRenderer(RenderDevice& device, const FontSearch& search = FontSearch::Default(),
                             int capacity = TextCache::kDefaultCapacity)
        : text_(search), cache_(device, text_, capacity) {}

    const TextImage* Get(std::string_view utf8, int pixelSize, bool bold = false) override {
        return cache_.Get(utf8, pixelSize, bold);
    }
    SdlText& Text() { return text_; }
    TextCache& Cache() { return cache_; }

private:
    SdlText text_;
    TextCache cache_;
};

}  // namespace platform
