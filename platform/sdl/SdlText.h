#pragma once
// Text through SDL_ttf: white glyphs with anti-aliased alpha, one line per text, or
// several when the text holds line breaks. With no font at all every text is skipped,
// after one error line.
//
// Numbers (the squares' counts, the score) change every frame of a volley. A line made
// only of digits and "+-x.:" is laid out from glyphs each drawn once per font size and
// kept, with the same pixels as SDL_ttf's drawing of the whole line (its pen positions
// in 1/64 pixel, its width rule, its bold overhang, alpha merged as SDL_ttf merges it),
// and without allocating once its glyphs are kept; any other text is drawn whole.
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

    // The font is chosen when first needed (a run that draws no text opens none).
    bool HasFont() const {
        Choose();
        return !fontPath_.empty();
    }
    const std::string& FontPath() const {
        Choose();
        return fontPath_;
    }
    bool CoversChinese() const {
        Choose();
        return coversChinese_;
    }
    // True when the font has a glyph for every character of the text (spaces included).
    bool Covers(std::string_view utf8);

    bool Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) override;
    // SDL_ttf's drawing of the whole text, whatever it holds: what the glyph runs match.
    bool RasteriseWhole(std::string_view utf8, int pixelSize, bool bold, Image& out);

    // The characters laid out from kept glyphs, and how many texts have been.
    static constexpr std::string_view kRunCharacters = "0123456789+-x.:";
    long RunsLaidOut() const { return runsLaidOut_; }
#ifdef __EMSCRIPTEN__
    // A page ships only the characters of the game's own texts (tools/web/font_subset.py).
    // A text with any other character (one of the service's) asks the page for the whole
    // font, and is drawn with what there is meanwhile; once the page has put the whole
    // font in place, this takes it up for every text from then on and says so, once, so
    // that the texts drawn before are drawn again (SdlPresentation clears its cache).
    bool TakeWholeFont();
    static constexpr const char* kWholeFontPath = "/fonts/whole/wqy-microhei.ttc";
#endif

private:
    struct Glyph {
        enum class State { Unknown, Kept, Unusable } state = State::Unknown;
        int advance = 0;   // the pen's step, 1/64 pixel
        int overhang = 0;  // what bold adds at the end of a line, pixels
        int minX = 0, maxX = 0;
        Image image;  // drawn alone: from the pen at 0, the line's height
    };
    struct OpenFont {
        int size = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
        std::vector<Glyph> glyphs;  // by place in kRunCharacters, made on first use
    };
    OpenFont* FontFor(int size, bool bold);
    bool KeepGlyph(TTF_Font* font, char c, Glyph& glyph);
    bool LayOutRun(OpenFont& font, std::string_view text, Image& out);
    bool Probe(const std::string& path, bool needChinese) const;
    // Picks the font from the search, once; says so in the log.
    void Choose() const;

    bool ttfStarted_ = false;
    FontSearch search_;
    // Chosen behind const accessors, once.
    mutable bool chosen_ = false;
    mutable std::string fontPath_;
    mutable bool coversChinese_ = false;
    std::vector<OpenFont> fonts_;  // a few sizes at once; the least used one is closed
    uint64_t uses_ = 0;
    std::string text_;  // SDL_ttf wants a terminated string
    long runsLaidOut_ = 0;
#ifdef __EMSCRIPTEN__
    bool onWholeFont_ = false;
#endif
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
