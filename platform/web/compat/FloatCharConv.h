#pragma once
// The browser build's standard library has to_chars and from_chars for integers only.
// These fill in the floating-point forms the game uses, with the same results: the
// shortest text that reads back as the same value, fixed notation, and strict reading
// (no leading spaces or plus sign, the C locale's decimal point).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {
namespace web_compat {

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class T>
to_chars_result Write(char* first, char* last, T value, const char* conversion, int fromPrecision,
                      int toPrecision) {
    char buffer[1024];
    int n = 0;
    for (int precision = fromPrecision; precision <= toPrecision; ++precision) {
        n = std::snprintf(buffer, sizeof buffer, conversion, precision, double(value));
        if (n < 0 || n >= int(sizeof buffer)) return {last, errc::value_too_large};
        if (ReadBack<T>(buffer) == value || std::isnan(value)) break;
    }
    if (n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, size_t(n));
    return {first + n, errc()};
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
    constexpr int kMost = sizeof(T) == sizeof(float) ? 9 : 17;
    // %g leaves out a lone trailing zero and switches to exponents as to_chars does for
    // very large and small values; the test of reading back picks the shortest.
    return Write(first, last, value, "%.*g", 1, kMost);
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value) {
    char buffer[1024];
    size_t n = size_t(last - first);
    if (n == 0 || first[0] == '+' || first[0] == ' ' || first[0] == '\t' || first[0] == '\n')
        return {first, errc::invalid_argument};
    if (n >= sizeof buffer) n = sizeof buffer - 1;
    std::memcpy(buffer, first, n);
    buffer[n] = '\0';
    char* end = nullptr;
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(buffer, &end);
    else
        read = std::strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    // Hexadecimal and the words strtod also takes are not numbers to from_chars' default.
    for (const char* c = buffer; c < end; ++c)
        if (*c == 'x' || *c == 'X') return {first, errc::invalid_argument};
    if (std::isinf(read) && !(buffer[0] == 'i' || buffer[0] == 'I' || buffer[1] == 'i' || buffer[1] == 'I'))
        return {first + (end - buffer), errc::result_out_of_range};
    value = read;
    return {first + (end - buffer), errc()};
}

}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format == chars_format::fixed) return web_compat::Write(first, last, value, "%.*f", 0, 60);
    return web_compat::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format == chars_format::fixed) return web_compat::Write(first, last, value, "%.*f", 0, 330);
    return web_compat::Shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return web_compat::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_compat::Read(first, last, value);
}

}  // namespace std
