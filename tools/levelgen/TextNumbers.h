#pragma once
// Reading numbers out of text the way the level tools need it: whole command-line values,
// and the blank-padded, comma-separated integers of a level text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// The whole text as a decimal number within [min, max]; nothing before or after it.
std::optional<long long> ReadNumber(const std::string& text, long long min, long long max);

// The text without the blanks (space, tab, line ends, vertical tab, form feed) around it.
std::string_view Trim(std::string_view text);

// The pieces between separators; n separators give n + 1 pieces, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A signed 32-bit decimal integer with blanks around it and one optional sign, as the game
// reads one; nothing else.
std::optional<int> ReadInt(std::string_view token);

// The level number of a level file's name, "mapdata" and the number without leading zeros;
// nothing for any other name.
std::optional<int> LevelNumberOf(std::string_view fileName);

}  // namespace levelgen
