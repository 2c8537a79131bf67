/*
 * Strict text-to-number helpers that report bad input as an empty optional. ReadNumber takes the
 * text exactly as it stands, while ReadInt first allows blanks around the number and a leading
 * plus.
 */
#include "tools/levelgen/TextNumbers.h"

#include <charconv>
#include <system_error>

namespace levelgen {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<long long> ReadNumber(const std::string& text, long long min, long long max) {
    long long n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x"; min and max are themselves allowed.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < min || n > max)
        return std::nullopt;
    return n;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Empty parts are kept: "1,,2" gives three, "1," two and an empty text one. The parts point into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
}

std::optional<int> ReadInt(std::string_view token) {
    token = Trim(token);
    // from_chars knows no plus sign, so one is dropped; "+-5" keeps its plus and is refused rather
    // than read as -5.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+')
        token.remove_prefix(1);
    int n = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), n);
    if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return n;
}

std::optional<int> LevelNumberOf(std::string_view fileName) {
    constexpr std::string_view prefix = "mapdata";
    if (!fileName.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = fileName.substr(prefix.size());
    // Nine digits always fit an int; refusing a leading zero keeps "mapdata05" from also meaning
    // level 5.
    if (digits.empty() || digits.front() == '0' || digits.size() > 9) return std::nullopt;
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

}  // namespace levelgen
