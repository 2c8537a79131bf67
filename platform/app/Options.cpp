/*
 * Turns argv into an Options value with CLI11 and writes the usage text. Parse and Usage both set
 * up their app through Describe, so the help and the parser work from one set of declarations.
 * Values with an argument land first in a plain Values struct and reach the optional fields only
 * if the option was given, which keeps "absent" apart from zero or empty. Words the app does not
 * know end up in extra, which OnlyKnownExtras compares with the game's own list.
 */
#include "platform/app/Options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/foundation/CommandLine.h"

namespace platform {
namespace {

// The values as CLI11 reads them, before they become the optional fields.
struct Values {
    long long frames = 0;
    // Wider than the unsigned it becomes, so the range check sees the whole number: 4294967295
    // passes and 4294967296 is refused instead of wrapping to 0.
    long long seed = 0;
    long long level = 0;
    std::string dataDir;
    std::string resourceDir;
    std::string script;
    std::string screen;
};

constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;

// "1080x2340" into its two sides; false for anything else or a side out of range.
bool ReadScreenSize(const std::string& text, int& w, int& h) {
    // Catches anything after the second number: "1080x2340" fills two fields, "1080x2340px" fills
    // three and "1080" only one, so just the first is accepted.
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2) return false;
    // Both limits are inclusive: 64x8192 passes, 63x100 does not. On false, w and h may already
    // hold what was read.
    return w >= kMinScreenSide && h >= kMinScreenSide && w <= kMaxScreenSide && h <= kMaxScreenSide;
}

// The app keeps references into o and v, so both must outlive its parsing. Flags write straight
// into o; options with a value write into v.
void Describe(CLI::App& app, Options& o, Values& v) {
    cli::Configure(app);
    app.add_flag("--headless", o.headless, "no window; a fixed 1/60 s frame, as fast as the machine runs");
    app.add_option("--frames", v.frames, "stop after N frames")
        ->type_name("N")
        ->check(cli::WholeNumber(0, LLONG_MAX, "a number", false));
    app.add_option("--seed", v.seed, "seed the random numbers")
        ->type_name("N")
        ->check(cli::WholeNumber(0, UINT_MAX));
    app.add_option("--data-dir", v.dataDir, "the player's data folder (preferences, logs, saves)")
        ->type_name("DIR");
    app.add_option("--level", v.level, "start the play scene on level N")
        ->type_name("N")
        ->check(cli::WholeNumber(1, INT_MAX, "a level number", false));
    app.add_option("--resource-dir", v.resourceDir, "look text resources up in DIR first")->type_name("DIR");
    app.add_option("--script", v.script, "run an automation script")->type_name("FILE");
    app.add_flag("--dump-state", o.dumpState, "print the state snapshot as one JSON line at the end");
    app.add_flag("--verbose", o.verbose,
                 "the debug lines on standard error too (they always go to the log file)");
    // The type name after the check: CLI11 would otherwise add the check's name to it.
    app.add_option("--screen", v.screen, "the window's size in pixels, e.g. 1080x2340 for a tall phone")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The sides are read only to judge the text. An empty answer accepts it; anything
                // else is the message of the refusal.
                int w = 0, h = 0;
                if (ReadScreenSize(text, w, h)) return {};
                return "takes WIDTHxHEIGHT in pixels, " + std::to_string(kMinScreenSide) + " to " +
                       std::to_string(kMaxScreenSide) + " each, not " + text;
            },
            ""))
        ->type_name("WxH");
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv, std::string& error,
                                      const std::string& program) {
    Options o;
    Values v;
    CLI::App app("", program);
    Describe(app, o, v);
    // Skips the program's name. With argc 0 both ends are argv, which gives an empty list.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    cli::ParseResult parsed = cli::Parse(app, args, /*forwardUnknown=*/true);
    if (parsed.outcome == cli::Outcome::Refused) {
        error = parsed.message;
        return std::nullopt;
    }
    o.help = parsed.outcome == cli::Outcome::Help;
    // The count tells a given zero from no option: "--frames 0" sets frames to 0, while leaving it
    // out keeps nullopt.
    if (app.count("--frames")) o.frames = v.frames;
    if (app.count("--seed")) o.seed = static_cast<unsigned>(v.seed);
    if (app.count("--level")) o.level = static_cast<int>(v.level);
    if (app.count("--data-dir")) o.dataDir = v.dataDir;
    if (app.count("--resource-dir")) o.resourceDir = v.resourceDir;
    if (app.count("--script")) o.script = v.script;
    if (app.count("--screen")) {
        int w = 0, h = 0;
        ReadScreenSize(v.screen, w, h);  // checked while parsing
        // Both sides are set together, so a reader finds either both or neither.
        o.screenWidth = w;
        o.screenHeight = h;
    }
    o.extra = std::move(parsed.forwarded);
    return o;
}

bool Options::OnlyKnownExtras(const std::vector<GameOption>& gameOptions, std::string& error) const {
    for (const std::string& word : extra) {
        if (word.rfind("--", 0) != 0) continue;  // the value of the option before it
        const bool known = std::any_of(gameOptions.begin(), gameOptions.end(), [&word](const GameOption& o) {
            // The name up to its first blank is compared whole: "--autoplay LEVEL" matches
            // "--autoplay" but not "--auto". Without a blank, find gives npos and substr keeps the
            // full name.
            return o.name.substr(0, o.name.find(' ')) == word;
        });
        if (!known) {
            error = "unknown option " + word;
            return false;
        }
    }
    return true;
}

std::string Options::Usage(const std::string& program, const std::vector<GameOption>& gameOptions) {
    // Nothing is parsed here; o and v only give Describe something to bind to.
    Options o;
    Values v;
    CLI::App app("", program);
    Describe(app, o, v);
    std::string usage = app.help();
    if (gameOptions.empty()) return usage;
    while (!usage.empty() && usage.back() == '\n') usage.pop_back();
    // The help's own line ends are gone by now, so these two leave exactly one blank line.
    usage += "\n\nThe game's own options:\n";
    for (const GameOption& option : gameOptions) {
        // In the column of the runner's options above.
        std::string line = "  " + option.name;
        // The extra one keeps a blank before the meaning when a name overruns the column: were the
        // column 30, a 35-character line would grow to 36.
        line.resize(std::max<size_t>(line.size() + 1, cli::kUsageColumn), ' ');
        usage += line + option.meaning + "\n";
    }
    return usage;
}

}  // namespace platform
