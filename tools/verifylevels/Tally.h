#pragma once
// From attempts to verdicts: per level, per band of levels, and over the whole run.
//
// A level passes when it is won in more than half of its attempts; a level that could not
// be played at all (a damaged or missing file) fails. Mean turns count won attempts only
// (how long a win takes); mean stars count every attempt, one that did not win keeping none.
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelStats.h"
#include "tools/verifylevels/Attempt.h"

namespace verifylevels {

struct LevelInput {
    int level = 0;
    std::optional<levelgen::LevelStats> stats;  // empty when the level could not be read
    std::string problem;                        // why not
    std::vector<Attempt> attempts;
};

struct LevelTally {
    int level = 0;
    std::optional<levelgen::LevelStats> stats;
    std::string problem;
    int attempts = 0;
    int wins = 0;
    int timeouts = 0;
    int errors = 0;  // answers that were no win or lose at all
    std::optional<double> meanTurns;
    double meanStars = 0;
    bool passed = false;
    std::vector<Attempt> misses;  // the attempts that were not won, by seed
};

struct Band {
    int first = 0;
    int last = 0;
    int levels = 0;
    int levelsWithStats = 0;
    double meanBricks = 0;
    double meanHighest = 0;
    int attempts = 0;
    int wins = 0;
    std::optional<double> meanTurns;
    double meanStars = 0;
};

struct Summary {
    std::vector<LevelTally> levels;  // by level number
    std::vector<Band> bands;
    int attempts = 0;
    int wins = 0;
    std::vector<int> failing;  // levels that did not pass, in order
};

// 25 levels a band for up to 250 levels, 50 beyond, so the curve stays one screen long.
int BandSizeFor(int levelCount);

// Bands are aligned on level numbers (1-50, 51-100, ...), whatever the first level.
Summary TallyLevels(std::vector<LevelInput> levels, int bandSize);

}  // namespace verifylevels
