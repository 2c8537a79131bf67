/*
 * Defines the command line, reads it into an Options value and writes it back out for the report.
 * Describe binds each flag to a field together with its help text, default and check; Usage and
 * ParseOptions both go through it, so the help and the parser agree. Checks on a single value sit
 * in validators, while the rule that ties two options together is tested after parsing.
 * CommandForReport works from the finished Options and the level range actually used.
 */
#include "tools/verifylevels/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/foundation/CommandLine.h"

namespace verifylevels {
namespace {

// The whole text must be a number: "60s" stops the conversion early and is refused. from_chars
// also accepts "inf" and "nan", and a NaN would slip through both range comparisons, hence
// isfinite. The upper limit is 86400 seconds.
std::optional<double> ReadSeconds(const std::string& text) {
    double s = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), s);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(s) ||
        s <= 0 || s > 24 * 3600)
        return std::nullopt;
    return s;
}

// "build/bin/volley" becomes "volley". A path with no name in it at all, such as "/", is returned
// unchanged rather than as an empty argument.
std::string LastPart(const std::string& path) {
    std::filesystem::path p(path);
    if (!p.has_filename()) p = p.parent_path();  // "out/" names the folder "out"
    const std::string name = p.filename().string();
    return name.empty() ? path : name;
}

std::string ShortSeconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Unlike ReadSeconds this accepts 0, which stands for no aim error; 45 itself is still allowed.
std::optional<double> ReadDegrees(const std::string& text) {
    double d = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(d) ||
        d < 0 || d > 45)
        return std::nullopt;
    return d;
}

// A CLI11 check returns an empty string to accept a value and a message to refuse it. The empty
// second argument is the validator's description, so it adds no text of its own to the help.
CLI::Validator Degrees() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ReadDegrees(text) ? "" : "takes degrees from 0 to 45, not " + text;
        },
        "");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ReadSeconds(text) ? "" : "takes seconds above 0, at most a day, not " + text;
        },
        "");
}

// The app keeps references to the fields of options, so options must stay alive and in place until
// parsing is over.
void Describe(CLI::App& app, Options& options) {
    using platform::cli::NotEmpty;
    using platform::cli::WholeNumber;
    platform::cli::Configure(app);
    app.description(
        "Plays every level with the game's autoplay bot, seeds 1..N, and writes level_report.md and\n"
        "level_report.csv beside the levels. Exit status 0 when every level is won in more than half\n"
        "of its attempts, 1 otherwise, 2 on a wrong command line.");
    app.add_option("--volley", options.volley, "the game binary")
        ->type_name("PATH")
        ->required()
        ->check(NotEmpty("a path"));
    app.add_option("--first", options.first, "the first level played")
        ->type_name("A")
        ->default_val(1)
        ->check(WholeNumber(1, kHighestLevel, "a level number"));
    // The callback runs only when the flag is given, so last stays empty otherwise, and that can
    // be told apart from any number typed.
    app.add_option_function<int>(
           "--last", [&options](const int& last) { options.last = last; },
           "the last level played (default: the highest in the folder)")
        ->type_name("B")
        ->check(WholeNumber(1, kHighestLevel, "a level number"));
    app.add_option("--seeds", options.seeds, "seeds 1 to N per level")
        ->type_name("N")
        ->default_val(kDefaultSeeds)
        ->check(WholeNumber(1, 1000));
    app.add_option("--human-seeds", options.humanSeeds,
                   "seeds 1 to N per level for the human-like bot (0: none)")
        ->type_name("N")
        ->default_val(kDefaultHumanSeeds)
        ->check(WholeNumber(0, 1000));
    // default_str sets only what the help shows. The value comes from the initialiser in Options,
    // which uses the same constant, so the two stay in step.
    app.add_option("--aim-noise", options.aimNoise, "the human-like bot's aim error")
        ->type_name("DEG")
        ->default_str(ShortSeconds(kDefaultAimNoise))
        ->check(Degrees());
    app.add_option("--top-k", options.topK, "the human-like bot picks among its K best directions")
        ->type_name("K")
        ->default_val(kDefaultTopK)
        ->check(WholeNumber(1, 32));
    app.add_option("--strong-lookahead", options.strongLookahead,
                   "the strong bot plays its N best directions out before each volley (0: off)")
        ->type_name("N")
        ->default_val(0)
        ->check(WholeNumber(0, 8));
    // A typed 0 is refused, so a jobs value of 0 can only mean that the flag was left out.
    app.add_option("--jobs", options.jobs, "attempts at once (default: one per core)")
        ->type_name("N")
        ->check(WholeNumber(1, 1024));
    app.add_option("--timeout", options.timeoutSeconds, "the time limit of one attempt")
        ->type_name("SECONDS")
        ->default_str(ShortSeconds(kDefaultTimeoutSeconds))
        ->check(Seconds());
    app.add_option("--out-md", options.outMd, "the Markdown report (default: beside the levels)")
        ->type_name("FILE")
        ->check(NotEmpty("a path"));
    app.add_option("--out-csv", options.outCsv, "the CSV report (default: beside the levels)")
        ->type_name("FILE")
        ->check(NotEmpty("a path"));
    app.add_option("--levels-dir", options.levelsDir, "where the levels are read (default: the game's data)")
        ->type_name("DIR")
        ->check(NotEmpty("a path"));
}

}  // namespace

// The Options here are a throwaway for Describe to bind to; nothing is parsed.
std::string Usage() {
    Options options;
    CLI::App app("", "verifylevels");
    Describe(app, options);
    return app.help();
}

// Asking for help is a success, not an error: options come back with help set, and the check of
// --first against --last is skipped.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    CLI::App app("", "verifylevels");
    Describe(app, options);
    const platform::cli::ParseResult parsed = platform::cli::Parse(app, args);
    if (parsed.outcome == platform::cli::Outcome::Refused) return {std::nullopt, parsed.message};
    if (parsed.outcome == platform::cli::Outcome::Help) {
        options.help = true;
        return {options, {}};
    }
    // Equal numbers are fine and select a single level. Without --last there is nothing to compare
    // with yet.
    if (options.last && options.first > *options.last) return {std::nullopt, "--first is above --last"};
    return {options, {}};
}

// first and last are passed in because options.last may be empty, while the report has to name the
// range that was played.
std::string CommandForReport(const Options& options, int first, int last) {
    std::string command = "verifylevels --volley " + LastPart(options.volley);
    command += " --first " + std::to_string(first) + " --last " + std::to_string(last);
    command += " --seeds " + std::to_string(options.seeds);
    command += " --human-seeds " + std::to_string(options.humanSeeds);
    // Settings of a bot that did not play are left out: with humanSeeds 0 the text has
    // "--human-seeds 0" but neither --aim-noise nor --top-k.
    if (options.humanSeeds > 0)
        command +=
            " --aim-noise " + ShortSeconds(options.aimNoise) + " --top-k " + std::to_string(options.topK);
    if (options.strongLookahead > 0)
        command += " --strong-lookahead " + std::to_string(options.strongLookahead);
    command += " --timeout " + ShortSeconds(options.timeoutSeconds);
    if (!options.levelsDir.empty()) command += " --levels-dir " + LastPart(options.levelsDir);
    return command;
}

}  // namespace verifylevels
