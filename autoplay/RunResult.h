#pragma once
// How a bot run ended, and the one line it prints for it:
//   {"level":12,"seed":3,"result":"win","turns":17,"score":2450,"stars":2,
//    "simSeconds":88.4,"wallSeconds":0.61,"bricks":40,"bricksLeft":0,"comeBacks":0}
// A lose adds "reason" (what ended it); an error is only level, seed, "result":"error"
// and "reason". A replay (--fire-list) that fired all its volleys with the level still
// going on ends "open", with "bottomRow" and "lowRows": the bricks then in the bottom row
// and in the lowest two rows.
#include <cstdint>
#include <string>

namespace autoplay {

enum class Outcome { Win, Lose, Error, Open };

struct RunResult {
    int32_t level = 0;  // 0 when the command line named none that could be read
    uint32_t seed = 0;
    Outcome outcome = Outcome::Error;
    std::string reason;
    int32_t turns = 0;  // volleys fired
    int32_t score = 0;
    int32_t stars = 0;       // as the level-end screen lights them: none for a lost level
    double simSeconds = 0;   // game time from the level's start to its end
    double wallSeconds = 0;  // the whole run, start-up included
    int32_t bricks = 0;      // bricks of the level at its start
    int32_t bricksLeft = 0;  // bricks still in the level when it ended
    int32_t comeBacks = 0;   // volleys the bot called back
    int32_t bottomRow = 0;   // an open run: bricks in the bottom row at its end
    int32_t lowRows = 0;     // and in the lowest two rows
};

const char* OutcomeName(Outcome outcome);

// The result as one JSON line, without the line feed.
std::string ResultLine(const RunResult& result);

}  // namespace autoplay
