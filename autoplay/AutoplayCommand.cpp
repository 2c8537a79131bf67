/*
 * Reads the bot's part of the command line and builds the words the game itself is started with.
 * ReadLevel parses what the platform's options left over, rejects combinations that contradict a
 * bot run, and fills a PlayStyle; RunnerWords then appends what the player did not give.
 * FireListText and ReadFireList are a pair: they carry shot directions as text and back without
 * rounding. A level of 0 stands for "no playable level" throughout, since real levels start at 1.
 */
#include "autoplay/AutoplayCommand.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/foundation/CommandLine.h"

namespace autoplay {
namespace {

// The whole text must be the number: "12" gives 12, while "12x", "+5", "0" and a value beyond
// int32_t all give 0.
int32_t ReadLevelNumber(const std::string& text) {
    int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1) return 0;
    return n;
}

std::string Degrees(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

// A decimal number of degrees from 0 to the highest, nothing around it.
CLI::Validator AimDegrees(double highest) {
    // An empty string returned from the check means the value is accepted; other text is the
    // message shown to the user.
    return CLI::Validator(
        [highest](std::string& text) -> std::string {
            double d = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
            // from_chars also reads "inf" and "nan", and a nan would pass both range comparisons,
            // so finiteness is tested separately.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d) ||
                d < 0 || d > highest)
                return "takes degrees from 0 to " + Degrees(highest) + ", not " + text;
            return "";
        },
        "");
}

// Accepts a number only when it fills the whole text, is finite and raised no range error; out is
// left alone otherwise. The length limit bounds the copy, and the copy is there because strtof
// needs a terminating zero that a string_view does not promise.
bool ReadHexFloat(std::string_view text, float& out) {
    if (text.empty() || text.size() > 40) return false;
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const float f = std::strtof(copy.c_str(), &end);
    if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(f)) return false;
    out = f;
    return true;
}

}  // namespace

// Writes x:y pairs joined by commas, such as 0x1p-1:0x1p+0 for (0.5, 1). Hexadecimal floats state
// the binary value exactly, so a replay fires the very same directions; a rounded decimal could
// send a ball elsewhere. An empty list gives an empty text, which ReadFireList refuses.
std::string FireListText(const std::vector<platform::Vec2>& directions) {
    std::string text;
    char number[48];
    for (const platform::Vec2& d : directions) {
        if (!text.empty()) text += ',';
        std::snprintf(number, sizeof number, "%a", static_cast<double>(d.x));
        text += number;
        text += ':';
        std::snprintf(number, sizeof number, "%a", static_cast<double>(d.y));
        text += number;
    }
    return text;
}

// All or nothing: directions are gathered in a local list and out is replaced only when the whole
// text has been read. A leading or doubled comma leaves an item without a colon and fails there.
bool ReadFireList(const std::string& text, std::vector<platform::Vec2>& out) {
    std::vector<platform::Vec2> read;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        // The last item has no comma; without this test npos + 1 would wrap to 0 and the loop
        // would read the same text again without end.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (comma != std::string_view::npos && rest.empty()) return false;  // a trailing comma
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos) return false;
        platform::Vec2 d;
        if (!ReadHexFloat(item.substr(0, colon), d.x) || !ReadHexFloat(item.substr(colon + 1), d.y))
            return false;
        // The limit is on the squared length, so vectors shorter than about 0.001 are refused.
        if (d.x * d.x + d.y * d.y < 1e-6f) return false;  // no direction at all
        read.push_back(d);
    }
    if (read.empty()) return false;
    out = std::move(read);
    return true;
}

bool DataDirGiven(const platform::Options& options) {
    return options.dataDir && !options.dataDir->empty();
}

// Matches whole words only, so the option joined to its value in one word is not found here.
bool Requested(const std::vector<std::string>& words) {
    return std::find(words.begin(), words.end(), kOption) != words.end();
}

// A lenient first look for the result line: it takes the word after the first occurrence and
// yields 0 when that is absent or no level. ReadLevel makes the binding decision.
int32_t LevelWord(const std::vector<std::string>& words) {
    auto at = std::find(words.begin(), words.end(), kOption);
    if (at == words.end() || at + 1 == words.end()) return 0;
    return ReadLevelNumber(*(at + 1));
}

// Returns the level, or 0 with the reason in error. The style may be null and is written only when
// the line is accepted, so a refused line leaves the caller's defaults as they were.
int32_t ReadLevel(const platform::Options& options, std::string& error, PlayStyle* style) {
    // The game's own options, among them the bot's; others pass by for the rest of the game.
    long long level = 0;
    bool demo = false;
    PlayStyle read;
    CLI::App app("", "volley");
    platform::cli::Configure(app);
    app.add_option(kOption, level, "the bot plays LEVEL headless and prints one result line")
        ->type_name("LEVEL")
        ->check(platform::cli::WholeNumber(1, INT32_MAX, "a level number", false));
    app.add_option(kAimNoiseOption, read.aimNoiseDegrees, "the bot's aim is off by a Gaussian error of DEG")
        ->type_name("DEG")
        ->check(AimDegrees(kMaxAimNoiseDegrees));
    app.add_option(kTopKOption, read.topK, "the bot fires one of its K best directions, at random")
        ->type_name("K")
        ->check(platform::cli::WholeNumber(1, kMaxTopK));
    app.add_option(kLookaheadOption, read.lookahead,
                   "the bot plays its N best directions out before it fires")
        ->type_name("N")
        ->check(platform::cli::WholeNumber(0, kMaxLookahead));
    std::string fireList;
    app.add_option(kFireListOption, fireList, "")->type_name("LIST");
    app.add_flag("--demo", demo);
    // Unknown options are let through because they may belong to another part of the game.
    const platform::cli::ParseResult parsed =
        platform::cli::Parse(app, options.extra, /*forwardUnknown=*/true);
    if (parsed.outcome != platform::cli::Outcome::Parsed) {
        error = parsed.message;
        return 0;
    }
    if (app.count(kOption) == 0) {
        error = std::string(kOption) + " LEVEL is required";
        return 0;
    }
    if (app.count(kOption) > 1) {
        error = std::string(kOption) + " is given twice";
        return 0;
    }
    // Sets the message and yields the 0 that ReadLevel returns.
    const auto refuse = [&error](const char* option) {
        error = std::string(option) + " cannot be used with " + kOption;
        return 0;
    };
    if (options.script) return refuse("--script");
    if (options.dumpState) return refuse("--dump-state");
    if (options.frames) return refuse("--frames");
    if (demo) return refuse("--demo");
    // Repeating the same number is allowed: --level 7 passes beside a bot level of 7, --level 8
    // does not.
    if (options.level && *options.level != level) {
        error = "--level " + std::to_string(*options.level) + " names another level than " + kOption + " " +
                std::to_string(level);
        return 0;
    }
    // Lookahead judges directions by playing them out; an aim error or a random pick among the
    // best would then fire something other than the shot that was judged.
    if (read.lookahead > 0 && (read.aimNoiseDegrees > 0 || read.topK > 1)) {
        error = std::string(kLookaheadOption) + " plays the exact hand: it cannot go with " +
                kAimNoiseOption + " or " + kTopKOption;
        return 0;
    }
#ifdef __EMSCRIPTEN__
    if (read.lookahead > 0) {
        error =
            std::string(kLookaheadOption) + " replays the game in other processes, which a page cannot start";
        return 0;
    }
#endif
    // Asks whether the option was given, not whether its text is empty, so an empty list is
    // refused instead of passing as no list.
    if (app.count(kFireListOption) > 0 && !ReadFireList(fireList, read.fireList)) {
        error = std::string(kFireListOption) + " takes directions as x:y in hexadecimal floats, not " +
                fireList.substr(0, 60);
        return 0;
    }
    if (style) *style = read;
    // The option's check has already capped the value at INT32_MAX, so the cast loses nothing.
    return static_cast<int32_t>(level);
}

// Keeps the original words in order and only appends. With level 7 and a fresh seed of 5, a line
// that names none of these gains --headless --level 7 --seed 5 and the run's own data folder.
std::vector<std::string> RunnerWords(const std::vector<std::string>& words, const platform::Options& options,
                                     int32_t level, uint32_t seed, const std::string& dataDir) {
    std::vector<std::string> out = words;
    if (!options.headless) out.push_back("--headless");
    if (!options.level) {
        out.push_back("--level");
        out.push_back(std::to_string(level));
    }
    // A seed drawn by Run has to be passed on, or the game would not use the one the driver and
    // the result line have.
    if (!options.seed) {
        out.push_back("--seed");
        out.push_back(std::to_string(seed));
    }
    // An empty --data-dir counts as none (the runner would fall back to the player's own
    // folder); a later --data-dir wins over it.
    if (!DataDirGiven(options) && !dataDir.empty()) {
        out.push_back("--data-dir");
        out.push_back(dataDir);
    }
    return out;
}

}  // namespace autoplay
