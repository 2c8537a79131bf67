#pragma once
// The command line:
//   verifylevels --volley PATH [--first A --last B] [--seeds N] [--jobs N] [--timeout SECONDS]
//                [--human-seeds N] [--aim-noise DEG] [--top-k K] [--strong-lookahead N]
//                [--out-md FILE] [--out-csv FILE] [--levels-dir DIR]
#include <optional>
#include <string>
#include <vector>

namespace verifylevels {

// Far above any level map; keeps a mistyped number from planning millions of attempts.
constexpr int kHighestLevel = 100000;
constexpr int kDefaultSeeds = 3;
constexpr double kDefaultTimeoutSeconds = 60;
// The human-like bot: a Gaussian aim error of 3 degrees on the shot it picks, the best one.
constexpr int kDefaultHumanSeeds = 5;
constexpr double kDefaultAimNoise = 3;
constexpr int kDefaultTopK = 1;

struct Options {
    std::string volley;  // the game binary that plays a level on --autoplay
    int first = 1;
    std::optional<int> last;              // empty: the highest level found in the levels folder
    int seeds = kDefaultSeeds;            // every level is played with seeds 1 .. seeds
    int humanSeeds = kDefaultHumanSeeds;  // and by the human-like bot with seeds 1 .. humanSeeds (0: not)
    double aimNoise = kDefaultAimNoise;   // the human-like bot's --aim-noise and --top-k
    int topK = kDefaultTopK;
    int strongLookahead = 0;  // the strong bot's --lookahead (0: it trusts its model alone)
    int jobs = 0;             // attempts at once; 0: one per core
    double timeoutSeconds = kDefaultTimeoutSeconds;
    std::string levelsDir;  // empty: the game's own data folder
    std::string outMd;      // empty: level_report.md beside the levels
    std::string outCsv;     // empty: level_report.csv beside the levels
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // empty when the line was refused
    std::string error;               // why it was refused
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// The command as the report shows it: the options that decide the results, paths cut to
// their last part (a report that lives in the repository names no folder of one machine).
// --jobs is left out: it changes how long a run takes, never what it finds.
std::string CommandForReport(const Options& options, int first, int last);

}  // namespace verifylevels
