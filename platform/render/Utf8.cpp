/*
 * Decodes one code point per call: the lead byte sets the length and the smallest value allowed,
 * the following bytes add six bits each, and the result is checked before pos moves past the whole
 * sequence.
 */
#include "platform/render/Utf8.h"

namespace platform {

bool NextCodepoint(std::string_view s, size_t& pos, char32_t& cp) {
    if (pos >= s.size()) return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int length;
    char32_t value, minimum;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        cp = kReplacementCharacter;
        ++pos;
        return true;
    }
    if (pos + size_t(length) > s.size()) {
        cp = kReplacementCharacter;
        ++pos;
        return true;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + size_t(i));
        if ((b & 0xC0) != 0x80) {
            cp = kReplacementCharacter;
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: E4 41
            // 42 gives U+FFFD, then A, then B.
            ++pos;
            return true;
        }
        // For E4 B8 AD the value goes from 4 to 0x138 to 0x4E2D.
        value = (value << 6) | (b & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = kReplacementCharacter;
        ++pos;
        return true;
    }
    cp = value;
    pos += size_t(length);
    return true;
}

}  // namespace platform
