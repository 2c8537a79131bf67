#include "autoplay/RunResult.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace autoplay {
namespace {

// Seconds to the millisecond: enough for a report, and short to read.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win:
            return "win";
        case Outcome::Lose:
            return "lose";
        case Outcome::Error:
            return "error";
        case Outcome::Open:
            return "open";
    }
    return "error";
}

std::string ResultLine(const RunResult& r) {
    // Kept in insertion order, so the line reads the same every time.
    nlohmann::ordered_json line;
    line["level"] = r.level;
    line["seed"] = r.seed;
    line["result"] = OutcomeName(r.outcome);
    if (r.outcome == Outcome::Error) {
        line["reason"] = r.reason;
    } else {
        line["turns"] = r.turns;
        line["score"] = r.score;
        line["stars"] = r.stars;
        line["simSeconds"] = Milliseconds(r.simSeconds);
        line["wallSeconds"] = Milliseconds(r.wallSeconds);
        line["bricks"] = r.bricks;
        line["bricksLeft"] = r.bricksLeft;
        line["comeBacks"] = r.comeBacks;
        if (r.outcome == Outcome::Lose) line["reason"] = r.reason;
        if (r.outcome == Outcome::Open) {
            line["bottomRow"] = r.bottomRow;
            line["lowRows"] = r.lowRows;
        }
    }
    // A reason may quote a file's bytes: never let them break the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace autoplay
