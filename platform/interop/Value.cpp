/*
 * Renders a Value as text, picking the type name by the variant's index and the content format by
 * a compile-time branch on the held type.
 */
#include "platform/interop/Value.h"

#include <cstdio>
#include <type_traits>

namespace platform::interop {

std::string_view TypeName(const Value& value) {
    // The case numbers follow the order of the alternatives in Value; reordering them there would
    // mislabel types here without a compile error.
    switch (value.index()) {
        case 0:
            return "void";
        case 1:
            return "boolean";
        case 2:
            return "int";
        case 3:
            return "long";
        case 4:
            return "float";
        case 5:
            return "double";
        default:
            return "String";
    }
}

std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "void";
            } else if constexpr (std::is_same_v<T, bool>) {
                // Handled before the last branch, where to_string would print 1 or 0.
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + v + "\"";
            } else if constexpr (std::is_floating_point_v<T>) {
                char text[32];
                // Six significant digits are kept: 1234567.0 becomes 1.23457e+06.
                std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
                return text;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

}  // namespace platform::interop
