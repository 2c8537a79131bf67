#pragma once
// Every program's command line, read the same way (CLI11 underneath): -h and --help ask
// for the usage, and a refused line gets one short sentence in the same words everywhere:
//   unknown option --levels          unexpected argument x
//   --out needs a value              --out DIR is required
//   --seed takes a number from 0 to 4294967295, not x
//   --out needs a folder
// Values are checked by the validators below, before CLI11 converts them, so a value that
// reaches a typed option always converts.
#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <vector>

namespace platform::cli {

enum class Outcome { Parsed, Help, Refused };

struct ParseResult {
    Outcome outcome = Outcome::Parsed;
    // The refusal, or the usage when it was asked for.
    std::string message;
    // With forwardUnknown: the options no one here knows, each with its value when the
    // next word is not an option, in the order given.
    std::vector<std::string> forwarded;
};

// Where the usage's descriptions start.
inline constexpr size_t kUsageColumn = 28;

// The house settings on a new parser: --help and -h, the usage's layout, an option given
// twice meaning its last value.
void Configure(CLI::App& app);

// Parses args (the program's name not among them). Unknown options are refused, or with
// forwardUnknown handed back in `forwarded`; a word that is no option's value is refused.
ParseResult Parse(CLI::App& app, const std::vector<std::string>& args, bool forwardUnknown = false);

// A whole decimal number in [lowest, highest], nothing around it: "takes a number from 1
// to 1000, not x" (`what` names the kind: "a number", "a level number"). Without sayHighest the
// words name the lowest alone, for a highest that is only the type's limit.
CLI::Validator WholeNumber(long long lowest, long long highest, const std::string& what = "a number",
                           bool sayHighest = true);

// Refuses an empty value: "needs a folder" (`what` names the kind).
CLI::Validator NotEmpty(const std::string& what);

}  // namespace platform::cli
