#pragma once
// Walking UTF-8 text one code point at a time (font coverage checks, glyph counts).
#include <cstddef>
#include <string_view>

namespace platform {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at pos and moves pos past it. Malformed bytes (stray continuation
// bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) read as
// U+FFFD and advance by one byte, so a damaged text never stalls or overruns. False at
// the end of the text.
bool NextCodepoint(std::string_view text, size_t& pos, char32_t& codepoint);

}  // namespace platform
