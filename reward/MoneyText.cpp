/*
 * Formats amounts as text, N2 with exactly two decimals and Plain with as many as the float needs;
 * NaN and infinity come out as zero.
 */
#include "reward/MoneyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace MoneyText {

std::string N2(double value) {
    if (!std::isfinite(value)) return "0.00";
    // Cents of the value as written in decimal, halves away from zero.
    const long double cents = std::round(static_cast<long double>(value) * 100.0L);
    const bool negative = cents < 0;
    // The sign is kept apart so that the division and remainder below work on a positive number of
    // cents.
    const uint64_t whole = static_cast<uint64_t>(std::fabs(cents));
    std::string digits = std::to_string(whole / 100);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 1234, i = 1 leaves three,
        // giving 1,234.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    const uint64_t fraction = whole % 100;
    // Cents below 10 need a leading zero: 105 cents is 1.05.
    std::string text = (negative && whole != 0 ? "-" : "") + grouped + "." + (fraction < 10 ? "0" : "") +
                       std::to_string(fraction);
    return text;
}

std::string Plain(float value) {
    if (!std::isfinite(value)) return "0";
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

}  // namespace MoneyText
