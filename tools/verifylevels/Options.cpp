#include "tools/verifylevels/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/levelgen/TextNumbers.h"

namespace verifylevels {
namespace {

using levelgen::ReadNumber;

std::optional<double> ReadSeconds(const std::string& text) {
    double s = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), s);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(s) ||
        s <= 0 || s > 24 * 3600)
        return std::nullopt;
    return s;
}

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

}  // namespace

std::string Usage() {
    return "usage: verifylevels --volley PATH [--first A --last B] [--seeds N] [--jobs N]\n"
           "                    [--timeout SECONDS] [--out-md FILE] [--out-csv FILE] [--levels-dir DIR]\n"
           "  plays every level with the game's autoplay bot, seeds 1..N, and writes level_report.md\n"
           "  and level_report.csv beside the levels. Exit status 0 when every level is won in more\n"
           "  than half of its attempts, 1 otherwise, 2 on a wrong command line.\n"
           "  defaults: all levels of the folder, --seeds " +
           std::to_string(kDefaultSeeds) + ", --jobs one per core, --timeout " +
           ShortSeconds(kDefaultTimeoutSeconds) + ", --levels-dir the game's data folder\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return {options, {}};
        }
        static const char* const kTaking[] = {"--volley",  "--first",  "--last",    "--seeds",     "--jobs",
                                              "--timeout", "--out-md", "--out-csv", "--levels-dir"};
        bool known = false;
        for (const char* name : kTaking) known = known || arg == name;
        if (!known) return {std::nullopt, "unknown option " + arg};
        if (i + 1 == args.size()) return {std::nullopt, arg + " needs a value"};
        const std::string& value = args[++i];

        if (arg == "--volley" || arg == "--out-md" || arg == "--out-csv" || arg == "--levels-dir") {
            if (value.empty()) return {std::nullopt, arg + " needs a path"};
            (arg == "--volley"    ? options.volley
             : arg == "--out-md"  ? options.outMd
             : arg == "--out-csv" ? options.outCsv
                                  : options.levelsDir) = value;
        } else if (arg == "--first" || arg == "--last") {
            std::optional<long long> n = ReadNumber(value, 1, kHighestLevel);
            if (!n)
                return {std::nullopt,
                        arg + " takes a level from 1 to " + std::to_string(kHighestLevel) + ", not " + value};
            if (arg == "--first")
                options.first = static_cast<int>(*n);
            else
                options.last = static_cast<int>(*n);
        } else if (arg == "--seeds") {
            std::optional<long long> n = ReadNumber(value, 1, 1000);
            if (!n) return {std::nullopt, "--seeds takes a number from 1 to 1000, not " + value};
            options.seeds = static_cast<int>(*n);
        } else if (arg == "--jobs") {
            std::optional<long long> n = ReadNumber(value, 1, 1024);
            if (!n) return {std::nullopt, "--jobs takes a number from 1 to 1024, not " + value};
            options.jobs = static_cast<int>(*n);
        } else {
            std::optional<double> s = ReadSeconds(value);
            if (!s) return {std::nullopt, "--timeout takes seconds above 0, at most a day, not " + value};
            options.timeoutSeconds = *s;
        }
    }
    if (options.volley.empty()) return {std::nullopt, "--volley PATH is required"};
    if (options.last && options.first > *options.last) return {std::nullopt, "--first is above --last"};
    return {options, {}};
}

std::string CommandForReport(const Options& options, int first, int last) {
    std::string command = "verifylevels --volley " + LastPart(options.volley);
    command += " --first " + std::to_string(first) + " --last " + std::to_string(last);
    command += " --seeds " + std::to_string(options.seeds);
    command += " --timeout " + ShortSeconds(options.timeoutSeconds);
    if (!options.levelsDir.empty()) command += " --levels-dir " + LastPart(options.levelsDir);
    return command;
}

}  // namespace verifylevels
