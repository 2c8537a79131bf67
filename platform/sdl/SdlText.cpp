/*
 * Picks one font file when constructed, then draws texts with it at whatever size and weight is
 * asked for. Candidates with a Chinese glyph are tried first, then fontconfig's answer if allowed,
 * then fallbacks without that demand; the path kept by Probe is what makes HasFont true. FontFor
 * opens that file once per size and weight and keeps a few open. Rasterise draws through such a
 * font and copies the result into tightly packed pixels.
 */
#include "platform/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/foundation/Log.h"
#include "platform/render/Utf8.h"

namespace platform {

namespace {

constexpr size_t kMaxOpenFonts = 8;
// One common character stands for the whole script: a font that has it is taken to cover Chinese.
constexpr Uint32 kChineseProbe = 0x4E2D;  // 中

bool FileExists(const std::string& path) {
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SdlText::SdlText(const FontSearch& search) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlText: cannot start SDL_ttf: ") + TTF_GetError() + "; texts are skipped");
        return;
    }
    ttfStarted_ = true;
    for (const std::string& path : search.chinese)
        if (Probe(path, true)) break;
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
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

// Records the path only when the font passes, so a failed probe leaves HasFont false and the
// search goes on. The font opened here serves the glyph test alone; FontFor opens its own.
bool SdlText::Probe(const std::string& path, bool needChinese) {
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

// The returned font stays owned by fonts_ and may be closed by a later call that needs its place,
// so use it before asking for another.
TTF_Font* SdlText::FontFor(int size, bool bold) {
    ++uses_;
    for (OpenFont& f : fonts_) {
        if (f.size == size && f.bold == bold) {
            f.lastUse = uses_;
            return f.font;
        }
    }
    TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), size, 0);
    if (!font) {
        Log::Error("SdlText: cannot open " + fontPath_ + " at " + std::to_string(size) +
                   " px: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    // The new font is already open here, so a failed open costs no cached one. With 8 open, a
    // ninth size or weight replaces the font whose last use lies furthest back, not the one used
    // least often.
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest =
            std::min_element(fonts_.begin(), fonts_.end(),
                             [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        *oldest = {size, bold, font, uses_};
    } else {
        fonts_.push_back({size, bold, font, uses_});
    }
    return font;
}

// Stops at the first missing glyph; line breaks are skipped because they are never drawn. An empty
// text is covered whenever the font opens.
bool SdlText::Covers(std::string_view utf8) {
    if (!HasFont()) return false;
    TTF_Font* font = FontFor(24, false);
    if (!font) return false;
    size_t pos = 0;
    char32_t cp;
    while (NextCodepoint(utf8, pos, cp))
        if (cp != U'\n' && !TTF_GlyphIsProvided32(font, Uint32(cp))) return false;
    return true;
}

bool SdlText::Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) {
    if (!HasFont() || utf8.empty() || pixelSize <= 0) return false;
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font) return false;
    // Without a zero byte, find gives npos, the largest size there is, and the minimum below keeps
    // the whole text.
    text_.assign(utf8);
    // A zero byte would end the text early for SDL_ttf; what follows it is dropped.
    text_.resize(std::min(text_.size(), text_.find('\0')));
    if (text_.empty()) return false;
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at the line breaks in the text. The plain call draws a
    // single line, so it is kept for texts without any.
    SDL_Surface* glyphs = text_.find('\n') == std::string::npos
                              ? TTF_RenderUTF8_Blended(font, text_.c_str(), white)
                              : TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    if (!glyphs) {
        Log::Error("SdlText: cannot draw text of " + std::to_string(utf8.size()) +
                   " bytes: " + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        Log::Error(std::string("SdlText: cannot convert drawn text: ") + SDL_GetError());
        return false;
    }
    // The image is first touched here, so every earlier failure leaves the caller's as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
    // Surface rows may be padded to pitch bytes, while the image has no gaps, so rows are copied
    // one by one: at width 3, row 2 starts at pixel 6 of the image but at byte 2 * pitch of the
    // surface.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy_n(row, rgba->w, out.pixels.begin() + std::ptrdiff_t(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return !out.Empty();
}

}  // namespace platform
