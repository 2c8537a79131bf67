#pragma once
// One stored preference: a 32-bit integer, a float or a text.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

using PrefValue = std::variant<int32_t, float, std::string>;
// Sorted by key, so anything that lists every preference lists them in a stable order.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace platform
