#pragma once
// A value crossing the interop seam: a Java primitive or string, or nothing (a void
// method, or a call that could not be made). int32_t is Java's int, int64_t its long.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::interop {

using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// "void", "boolean", "int", "long", "float", "double" or "String", for log lines.
std::string_view TypeName(const Value& value);

// The value as a short text for log lines and records; strings are quoted.
std::string Describe(const Value& value);

}  // namespace platform::interop
