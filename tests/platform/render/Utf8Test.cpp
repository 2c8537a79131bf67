/*
 * Runs byte strings through a loop over NextCodepoint and compares the code points that come out,
 * with a table that covers each sequence length and the ways a sequence can be malformed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Utf8.h"

namespace platform {
namespace {

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    size_t pos = 0;
    char32_t cp;
    while (NextCodepoint(s, pos, cp)) out.push_back(cp);
    return out;
}

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytes) {
    // One R is expected for each byte that cannot be used, not one per broken sequence: the
    // surrogate ED A0 80 gives three. Decoding resumes at the very next byte, so the A after a
    // lone E5 survives.
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ascii", "A1", {U'A', U'1'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"chinese", "\xE5\x85\xB3\xE5\x8D\xA1", {0x5173, 0x5361}},  // 关卡
        {"four bytes", "\xF0\x9F\x8E\x88", {0x1F388}},
        {"stray continuation",
         "\x80"
         "A",
         {R, U'A'}},
        {"truncated at end", "A\xE5\x85", {U'A', R, R}},
        {"interrupted sequence",
         "\xE5"
         "A",
         {R, U'A'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF", {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace platform
