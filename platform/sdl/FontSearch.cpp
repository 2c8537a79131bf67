#include "platform/sdl/FontSearch.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace platform {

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

std::string AskFontconfigForChineseFont() {
    // lang=zh-cn makes fontconfig prefer any font that covers Chinese when the named
    // family is missing, instead of its Latin default.
    FILE* pipe = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0 && out.size() < 4096)
        out.append(buffer.data(), n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    std::error_code ec;
    if (out.empty() || !std::filesystem::is_regular_file(out, ec)) return {};
    return out;
}

}  // namespace platform
