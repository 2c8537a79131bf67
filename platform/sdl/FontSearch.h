#pragma once
// Where the text font comes from. The game's texts are Chinese and Latin, so the first
// choice is a font with Chinese glyphs (WenQuanYi Micro Hei on Debian), looked for at
// known paths and then through fontconfig; a Latin-only font is the logged last resort.
#include <string>
#include <vector>

namespace platform {

struct FontSearch {
    // Fonts expected to cover Chinese, in order of preference.
    std::vector<std::string> chinese;
    // Also ask fontconfig for a Chinese font when none of those exists.
    bool askFontconfig = true;
    // Used, with an error line, when no Chinese font is found.
    std::vector<std::string> fallback;

    static FontSearch Default();
};

// The file fontconfig picks for a Chinese sans-serif font, or "" when it picks none or
// names no existing file.
std::string AskFontconfigForChineseFont();

}  // namespace platform
