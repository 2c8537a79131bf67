#pragma once
// How amounts of money are written on the withdrawal screens.
#include <string>

namespace MoneyText {

// Two decimals with group separators: 12.3456 -> "12.35", 1234.5 -> "1,234.50".
std::string N2(double value);
// The shortest plain decimal that reads back as the same float: 0.3 -> "0.3", 50 -> "50".
std::string Plain(float value);

}  // namespace MoneyText
