/*
 * Turns the argument list into an Options value or a refusal message, and produces the help text.
 * Usage and ParseOptions each build a fresh CLI::App and pass it through the same Describe, so the
 * help matches what the parser accepts. Parsing fills the Options bound there, and ParseOptions
 * then adds the check that spans two options.
 */
#include "tools/levelgen/Options.h"

#include <limits>

#include "platform/foundation/CommandLine.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {
namespace {

// The app keeps references to the fields of options, so options must outlive its use.
void Describe(CLI::App& app, Options& options) {
    platform::cli::Configure(app);
    app.description(
        "Writes mapdataA .. mapdataB and ball_starting (levels 1..B) into DIR and prints one CSV line\n"
        "per written level (rows, bricks, highest number, max score, ...).");
    app.add_option("--out", options.outDir, "the folder to write into")
        ->type_name("DIR")
        ->required()
        ->check(platform::cli::NotEmpty("a folder"));
    app.add_option("--seed", options.seed, "the seed of the whole set")
        ->type_name("N")
        ->default_val(kDefaultSeed)
        ->check(platform::cli::WholeNumber(0, std::numeric_limits<uint32_t>::max()));
    app.add_option("--first", options.first, "the first level written")
        ->type_name("A")
        ->default_val(1)
        ->check(platform::cli::WholeNumber(1, kHighestLevel, "a level number"));
    app.add_option("--last", options.last, "the last level written")
        ->type_name("B")
        ->default_val(kLevelCount)
        ->check(platform::cli::WholeNumber(1, kHighestLevel, "a level number"));
}

}  // namespace

std::string Usage() {
    Options options;
    CLI::App app("", "levelgen");
    Describe(app, options);
    return app.help();
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    CLI::App app("", "levelgen");
    Describe(app, options);
    const platform::cli::ParseResult parsed = platform::cli::Parse(app, args);
    if (parsed.outcome == platform::cli::Outcome::Refused) return {std::nullopt, parsed.message};
    // Returned ahead of the range check; a caller must test help first, since outDir may still be
    // empty.
    if (parsed.outcome == platform::cli::Outcome::Help) {
        options.help = true;
        return {options, {}};
    }
    // Needs both final values: --first 600 alone is refused, because --last stays at 500.
    if (options.first > options.last) return {std::nullopt, "--first is above --last"};
    return {options, {}};
}

}  // namespace levelgen
