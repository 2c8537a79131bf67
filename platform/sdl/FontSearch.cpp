#include "platform/sdl/FontSearch.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <memory>

namespace platform {

#ifdef __EMSCRIPTEN__
// A page has no font configuration: its fonts ship with it at the known paths.
std::string AskFontconfigForChineseFont() {
    return {};
}
#else
namespace {

struct ConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigCloser>;
using PatternPtr = std::unique_ptr<FcPattern, PatternCloser>;

const FcChar8* Text(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

}  // namespace
#endif

FontSearch FontSearch::Default() {
    FontSearch s;
    s.chinese = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",  // Debian, Ubuntu: fonts-wqy-microhei
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",  // Fedora, Arch
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",  // Android
    };
    s.fallback = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/system/fonts/Roboto-Regular.ttf",
    };
    return s;
}

#ifndef __EMSCRIPTEN__
std::string AskFontconfigForChineseFont() {
    // A configuration of our own, dropped afterwards: the lookup runs once, at start-up,
    // and leaves no fontconfig state behind in the process.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return {};
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    // lang=zh-cn makes fontconfig prefer any font that covers Chinese when the named
    // family is missing, instead of its Latin default.
    FcPatternAddString(pattern.get(), FC_FAMILY, Text("WenQuanYi Micro Hei"));
    FcPatternAddString(pattern.get(), FC_LANG, Text("zh-cn"));
    if (!FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern)) return {};
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    std::string path = reinterpret_cast<const char*>(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    return path;
}
#endif

}  // namespace platform
