#pragma once
// From attempts to verdicts: per level, per band of levels, and over the whole run.
//
// A level passes when it is won in more than half of its attempts; a level that could not
// be played at all (a damaged or missing file) fails. Mean turns count won attempts only
// (how long a win takes); mean stars count every attempt, one that did not win keeping none.
#include <array>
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
    std::vector<Attempt> attempts;              // the strong bot's
    std::vector<Attempt> humanAttempts;         // the human-like bot's (aim error, a pick among the best)
};

// How one bot fared on a set of attempts: wins, and the stars each attempt ended with (an
// attempt not won keeps none), and how much of the level a lost attempt left standing.
struct PlayTally {
    int attempts = 0;
    int wins = 0;
    std::array<int, 4> stars{};  // attempts that ended with 0, 1, 2, 3 stars
    int losses = 0;              // lost attempts that said how many bricks were left
    double leftAtLoss = 0;       // sum over them of the share of the level's bricks still standing
    double lossTurns = 0;        // sum over them of the turns played

    void Add(const Attempt& a);
    void Add(const PlayTally& other);
    // Shares of the attempts, 0 to 1; 0 for no attempts.
    double WinShare() const;
    double StarsAtLeast(int n) const;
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
    PlayTally strong;
    PlayTally human;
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
    PlayTally human;
};

// What a band of levels is meant to give the human-like bot on first attempts (shares, 0
// to 1), and the floors the strong bot must reach there (negative: none).
struct BandTarget {
    int first = 0;
    int last = 0;
    double won = 0;
    double twoStars = 0;    // 2 or 3 stars
    double threeStars = 0;  // 3 stars
    double strongWon = -1;
    double strongThreeStars = -1;
};

// The design curve, and how near a band must come to it.
const std::vector<BandTarget>& DesignTargets();
inline constexpr double kTargetTolerance = 0.05;

struct TargetBand {
    BandTarget target;
    int levels = 0;
    PlayTally strong;
    PlayTally human;
    std::vector<std::string> misses;  // what misses the target, in words; empty when on it
};

struct Summary {
    std::vector<LevelTally> levels;  // by level number
    std::vector<Band> bands;
    int attempts = 0;
    int wins = 0;
    std::vector<int> failing;         // levels that did not pass, in order
    std::vector<TargetBand> targets;  // the design bands the run reached into
    // The human-like bot by a level's place in its block of ten (1 to 10), from level 11
    // on: the in-block ramp and the boss.
    std::array<PlayTally, 10> humanByBlockPlace{};
    bool humanPlayed = false;
};

// The misses of one band against its target (empty when there were no attempts to judge).
std::vector<std::string> TargetMisses(const BandTarget& target, const PlayTally& strong,
                                      const PlayTally& human);

// 25 levels a band for up to 250 levels, 50 beyond, so the curve stays one screen long.
int BandSizeFor(int levelCount);

// Bands are aligned on level numbers (1-50, 51-100, ...), whatever the first level.
Summary TallyLevels(std::vector<LevelInput> levels, int bandSize);

}  // namespace verifylevels
