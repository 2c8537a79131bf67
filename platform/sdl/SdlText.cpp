/*
 * Turns UTF-8 text into images of white glyphs through SDL_ttf. Rasterise first lets LayOutRun
 * assemble the line from kept glyphs, and hands whatever that refuses to RasteriseWhole. Both draw
 * with an entry from FontFor, a small cache of open sizes and weights whose entries also hold the
 * kept glyphs, so closing a size drops its glyphs too. The font file is picked by Choose at the
 * first question about it, and an empty fontPath_ afterwards means that texts are skipped. In a
 * page, TakeWholeFont can later switch the cache to another file.
 */
#include "platform/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/foundation/Log.h"
#include "platform/render/Utf8.h"

namespace platform {

namespace {

// A level and its volley draw a dozen sizes between them. Opening a size again costs a
// face of its own and FreeType's metrics of its script (milliseconds in a page), so
// the sizes a screen and a volley use together all stay open.
constexpr size_t kMaxOpenFonts = 32;
constexpr Uint32 kChineseProbe = 0x4E2D;  // 中

// The error_code overload keeps a failing lookup from throwing; it reads as "not there".
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

#ifdef __EMSCRIPTEN__
// Set by the page once the whole font is in place (platform/web/page/pre.js).
bool gWholeFontArrived = false;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// Only raises a flag. The fonts are swapped when TakeWholeFont is next called, so this call closes
// none that a drawing is using.
extern "C" EMSCRIPTEN_KEEPALIVE void volley_whole_font_arrived() {
    gWholeFontArrived = true;
}

bool SdlText::TakeWholeFont() {
    if (!gWholeFontArrived || onWholeFont_) return false;
    // Set before the file is looked for, so a missing file is reported once and Rasterise stops
    // asking the page for it.
    onWholeFont_ = true;
    if (!FileExists(kWholeFontPath)) {
        Log::Error(std::string("SdlText: the page's whole font is not at ") + kWholeFontPath);
        return false;
    }
    // FontFor matches on size and weight alone, so entries left open here would go on drawing with
    // the old file.
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    // Keeps a later Choose from searching and replacing the path set below.
    chosen_ = true;
    fontPath_ = kWholeFontPath;
    coversChinese_ = true;
    Log::Debug("SdlText: font " + fontPath_ + " for every text from now on");
    return true;
}
#endif

SdlText::SdlText(const FontSearch& search) : search_(search) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlText: cannot start SDL_ttf: ") + TTF_GetError() + "; texts are skipped");
        // With the path still empty, this makes Choose return at once, so HasFont is false and no
        // candidate is opened.
        chosen_ = true;
        return;
    }
    ttfStarted_ = true;
}

void SdlText::Choose() const {
    if (chosen_) return;
    // Set before anything else: HasFont below calls Choose again, and without the flag that would
    // recurse without end.
    chosen_ = true;
    const FontSearch& search = search_;
    for (const std::string& path : search.chinese)
        if (Probe(path, true)) break;
    // Asked only when no listed path passed. The answer goes through the same probe, so a font
    // without the Chinese glyph is refused here too.
    if (!HasFont() && search.askFontconfig) {
        const std::string asked = AskFontconfigForChineseFont();
        if (!asked.empty()) Probe(asked, true);
    }
    if (!HasFont()) {
        for (const std::string& path : search.fallback) {
            if (Probe(path, false)) {
                Log::Error("SdlText: no font with Chinese glyphs found; using " + path +
                           ", Chinese texts will not show");
                break;
            }
        }
    }
    if (!HasFont())
        Log::Error("SdlText: no usable font found; texts are skipped");
    else
        Log::Debug("SdlText: font " + fontPath_);
}

SdlText::~SdlText() {
    // Fonts are closed while SDL_ttf is still running; TTF_Quit comes last, and only if its start
    // succeeded.
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

// Opens the file just long enough to test it. The path and the Chinese flag are written only on
// success, so a refused candidate leaves the choice as it was. Face 0 is tested because FontFor
// opens face 0.
bool SdlText::Probe(const std::string& path, bool needChinese) const {
    if (!FileExists(path)) return false;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 24, 0);
    if (!font) {
        Log::Debug("SdlText: cannot open " + path + ": " + TTF_GetError());
        return false;
    }
    const bool chinese = TTF_GlyphIsProvided32(font, kChineseProbe) != 0;
    TTF_CloseFont(font);
    if (needChinese && !chinese) return false;
    fontPath_ = path;
    coversChinese_ = chinese;
    return true;
}

// The pointer is good until the next call that opens a size: with the cache full, that call closes
// one entry and shifts those behind it. Callers therefore ask again rather than hold on to it.
SdlText::OpenFont* SdlText::FontFor(int size, bool bold) {
    ++uses_;
    for (OpenFont& f : fonts_) {
        if (f.size == size && f.bold == bold) {
            f.lastUse = uses_;
            return &f;
        }
    }
    // Opened before any entry is given up, so a failure leaves the cache whole.
    TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), size, 0);
    if (!font) {
        Log::Error("SdlText: cannot open " + fontPath_ + " at " + std::to_string(size) +
                   " px: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    if (fonts_.size() < kMaxOpenFonts) {
        fonts_.reserve(kMaxOpenFonts);  // entries are pointed to; they never move
        fonts_.push_back({});
    } else {
        auto oldest =
            std::min_element(fonts_.begin(), fonts_.end(),
                             [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        // Brings the freed slot to the back, where the code below fills it: with B the oldest, A B
        // C becomes A C B, and B is overwritten.
        std::rotate(oldest, oldest + 1, fonts_.end());
    }
    OpenFont& f = fonts_.back();
    f.size = size;
    f.bold = bold;
    f.font = font;
    f.lastUse = uses_;
    // Every glyph starts Unknown again, which also discards those of the size that had the slot
    // before.
    f.glyphs.assign(kRunCharacters.size(), Glyph{});
    return &f;
}

bool SdlText::Covers(std::string_view utf8) {
    if (!HasFont()) return false;
    // Which characters a font has does not depend on size or weight, so one fixed size answers for
    // them all. It takes a place in the cache like any other.
    OpenFont* open = FontFor(24, false);
    if (!open) return false;
    TTF_Font* font = open->font;
    size_t pos = 0;
    char32_t cp;
    while (NextCodepoint(utf8, pos, cp))
        if (cp != U'\n' && !TTF_GlyphIsProvided32(font, Uint32(cp))) return false;
    return true;
}

bool SdlText::Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) {
    if (!HasFont() || utf8.empty() || pixelSize <= 0) return false;
    OpenFont* font = FontFor(pixelSize, bold);
    if (!font) return false;
    // A refusal leaves `out` untouched. "12.5" can be laid out this way; "12 5" cannot, as a space
    // is not among the run's characters.
    if (LayOutRun(*font, utf8, out)) return true;
#ifdef __EMSCRIPTEN__
    // Covers may open a size and so close the one `font` points to; RasteriseWhole looks its own
    // up again.
    if (!onWholeFont_ && !Covers(utf8)) {
        Log::Debug("SdlText: a text has characters the page's font lacks; fetching the whole font");
        EM_ASM({
            if (Module.volleyFetchWholeFont) Module.volleyFetchWholeFont();
        });
    }
#endif
    return RasteriseWhole(utf8, pixelSize, bold, out);
}

bool SdlText::RasteriseWhole(std::string_view utf8, int pixelSize, bool bold, Image& out) {
    if (!HasFont() || utf8.empty() || pixelSize <= 0) return false;
    OpenFont* open = FontFor(pixelSize, bold);
    if (!open) return false;
    TTF_Font* font = open->font;
    text_.assign(utf8);
    // A zero byte would end the text early for SDL_ttf; what follows it is dropped.
    text_.resize(std::min(text_.size(), text_.find('\0')));
    // A text that began with a zero byte is empty by now, and is refused without an error line.
    if (text_.empty()) return false;
    const SDL_Color white{255, 255, 255, 255};
    // Wrap width 0 breaks lines only at the text's own line breaks; FontFor has set them to be
    // centred.
    SDL_Surface* glyphs = text_.find('\n') == std::string::npos
                              ? TTF_RenderUTF8_Blended(font, text_.c_str(), white)
                              : TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    if (!glyphs) {
        Log::Error("SdlText: cannot draw text of " + std::to_string(utf8.size()) +
                   " bytes: " + TTF_GetError());
        return false;
    }
    // In this format the alpha is the low byte of each 32-bit pixel, which LayOutRun's merging
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        Log::Error(std::string("SdlText: cannot convert drawn text: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the surface's pitch, in bytes, may be larger than its width in
        // pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy_n(row, rgba->w, out.pixels.begin() + std::ptrdiff_t(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return !out.Empty();
}

namespace {

// SDL_ttf's width of a run of `count` copies of one glyph.
int RepeatedWidth(TTF_Font* font, char c, int count) {
    const std::string run(size_t(count), c);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0 ? w : -1;
}

}  // namespace

// Learns a glyph's step in 1/64 pixel (and bold's overhang) from SDL_ttf's widths of
// runs of it: a run of k is max(floor(k step) + overhang, floor((k - 1) step) + maxX)
// pixels wide. Unusable when no step fits all four runs, or the glyph reaches left of
// its pen (the layout below does not shift the line for it).
bool SdlText::KeepGlyph(TTF_Font* font, char c, Glyph& glyph) {
    // Set first, so every early return leaves the glyph Unusable and LayOutRun does not measure it
    // again.
    glyph.state = Glyph::State::Unusable;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(static_cast<unsigned char>(c)), &minX, &maxX, &minY, &maxY,
                           &advance) != 0 ||
        minX < 0)
        return false;
    // The run of 128 shows the step to 1/64 pixel, as 128 steps shifted by 6 are exactly 2 steps;
    // the others check it. A step of 600 with no overhang gives 1200, 346, 18 and 9 pixels where
    // maxX does not decide.
    constexpr int kRuns[] = {128, 37, 2, 1};
    int widths[4];
    for (int i = 0; i < 4; ++i)
        if ((widths[i] = RepeatedWidth(font, c, kRuns[i])) < 0) return false;
    auto fits = [&](int step, int overhang) {
        for (int i = 0; i < 4; ++i) {
            const int k = kRuns[i];
            if (std::max(((k * step) >> 6) + overhang, (((k - 1) * step) >> 6) + maxX) != widths[i])
                return false;
        }
        return true;
    };
    const int most = TTF_FontHeight(font) / 4 + 2;
    int step = -1, overhang = 0;
    // The smallest overhang that fits wins. With a step of 600 and an overhang of 3 the long run
    // is 1203 wide: o = 1 proposes 601, which makes the run of 37 348 wide instead of 349 and is
    // refused; o = 3 proposes 600 and fits.
    for (int o = 0; o <= most && step < 0; ++o) {
        // Where the pen's end sets the width of the long run, it is 2 steps + overhang.
        if ((widths[0] - o) % 2 == 0 && fits((widths[0] - o) / 2, o))
            step = (widths[0] - o) / 2, overhang = o;
    }
    // Where the last glyph's own right edge sets the long run's width, halving does not give the
    // step, so the steps around the reported advance are tried one by one. With advance 9 and most
    // 12 that is 1 to 640.
    for (int o = 0; o <= most && step < 0; ++o)
        for (int s = std::max(1, 64 * (advance - most - 2)); s <= 64 * (advance + 1) && step < 0; ++s)
            if (fits(s, o)) step = s, overhang = o;
    if (step < 0) return false;
    const char text[2] = {c, 0};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text, white);
    if (!drawn) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return false;
    glyph.image.width = rgba->w;
    glyph.image.height = rgba->h;
    glyph.image.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy_n(row, rgba->w, glyph.image.pixels.begin() + std::ptrdiff_t(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    glyph.advance = step;
    glyph.overhang = overhang;
    glyph.minX = minX;
    glyph.maxX = maxX;
    // Marked Kept only once the pixels and measures are all in place.
    glyph.state = Glyph::State::Kept;
    return true;
}

// Works in two passes: the first makes missing glyphs and measures the line, and can still refuse
// without having touched `out`; the second merges the pixels. An empty text is refused, since its
// height stays -1.
bool SdlText::LayOutRun(OpenFont& font, std::string_view text, Image& out) {
    // Every character must be one of the run's, with its glyph kept.
    int height = -1, pen = 0, width = 0, overhang = 0;
    for (const char c : text) {
        const size_t at = kRunCharacters.find(c);
        if (at == std::string_view::npos) return false;
        Glyph& g = font.glyphs[at];
        if (g.state == Glyph::State::Unknown) KeepGlyph(font.font, c, g);
        if (g.state != Glyph::State::Kept) return false;
        // Glyph rows are merged one to one with no vertical shift, so the heights must agree.
        if (height >= 0 && g.image.height != height) return false;
        height = g.image.height;
        width = std::max(width, (pen >> 6) + g.maxX);
        pen += g.advance;
        overhang = g.overhang;
    }
    // Only the last character's overhang counts, by the same width rule KeepGlyph fitted.
    width = std::max(width, (pen >> 6) + overhang);
    if (width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    // Transparent white, as SDL_ttf fills its line; glyphs merge into it as SDL_ttf merges them.
    out.pixels.assign(size_t(width) * size_t(height), 0xFFFFFF00u);
    pen = 0;
    for (const char c : text) {
        const Glyph& g = font.glyphs[kRunCharacters.find(c)];
        // The pen keeps its fraction and only the place is rounded down: steps of 600 put three
        // glyphs at 0, 9 and 18.
        const int x0 = pen >> 6;
        // A glyph drawn alone can be wider than what is left of the line; the cut keeps it from
        // running into the next row.
        const int w = std::min(g.image.width, width - x0);
        for (int y = 0; y < height; ++y) {
            const uint32_t* src = g.image.pixels.data() + size_t(y) * size_t(g.image.width);
            uint32_t* dst = out.pixels.data() + size_t(y) * size_t(width) + size_t(x0);
            // The colour bits are already all ones, so only the alpha changes; where glyphs
            // overlap, 0x80 and 0x40 give 0xC0.
            for (int x = 0; x < w; ++x) dst[x] |= src[x];
        }
        pen += g.advance;
    }
    ++runsLaidOut_;
    return true;
}

}  // namespace platform
