/*
 * Measures a finished level and turns the result into one CSV row. StatsOf counts the cells first,
 * since the maximum score rests on the non-empty count, and the second star and the three-star
 * chain rest on that score in turn. CsvHeader and CsvLine share one column order and must change
 * together.
 */
#include "tools/levelgen/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "tools/levelgen/BallBudget.h"
#include "tools/levelgen/CurveTable.h"
#include "tools/levelgen/PieceSchedule.h"

namespace levelgen {

int MaxScoreFor(int level, int nonZeroKeys) {
    static constexpr int kFirstLevels[] = {30, 60, 270, 550, 780};
    if (level < 1) return 0;
    if (level <= 5) return kFirstLevels[level - 1];
    // From level 6 on, 41 non-empty cells give 22.5, rounded up to n = 23, and a maximum of 5 * 23
    // * 24 = 2760. The product stays in long long until it is capped, so a huge count cannot
    // overflow int.
    const float x = static_cast<float>(nonZeroKeys) * 0.5f + 2;
    const long long n = static_cast<long long>(std::ceil(x));
    return static_cast<int>(std::min<long long>(5 * n * (n + 1), std::numeric_limits<int>::max()));
}

int SecondStarFor(int maxScore) {
    return static_cast<int>(static_cast<float>(maxScore) * 0.7f);
}

long long VolleyScore(int k) {
    return k <= 0 ? 0 : 5LL * k * (k + 1);
}

// Tries chain lengths upwards, as if each volley broke that many bricks and a last one the
// remainder. With 10 bricks and a maximum of 160, chains of 2 make 150 and chains of 3 make 3 * 60
// + 10 = 190, so the answer is 3. Returns 0 when even one volley breaking every brick falls short.
int ChainForThreeStars(int bricks, int maxScore) {
    for (int chain = 1; chain <= bricks; ++chain) {
        const long long score = (bricks / chain) * VolleyScore(chain) + VolleyScore(bricks % chain);
        if (score >= maxScore) return chain;
    }
    return 0;
}

LevelStats StatsOf(const Level& level, double hitsPerBall) {
    LevelStats stats;
    stats.level = level.number;
    stats.rows = static_cast<int>(level.rows.size());
    for (const Row& row : level.rows) {
        for (const Cell& cell : row) {
            if (cell.key != Key::Empty) ++stats.nonZeroKeys;
            if (IsBrick(cell.key)) ++stats.bricks;
            if (cell.key == Key::PlusBall) ++stats.pickups;
            stats.highest = std::max(stats.highest, ShownNumber(cell));
        }
    }
    stats.maxScore = MaxScoreFor(level.number, stats.nonZeroKeys);
    stats.secondStar = SecondStarFor(stats.maxScore);
    stats.startBalls = level.startBalls;
    stats.neededBalls = NeededBalls(level, hitsPerBall);
    stats.chainForThreeStars = ChainForThreeStars(stats.bricks, stats.maxScore);
    stats.breather = IsBreather(level.number);
    if (std::optional<Piece> shown = ShowcaseAt(level.number))
        stats.showcase = std::string(RuleOf(*shown).name);
    return stats;
}

std::string CsvHeader() {
    return "level,rows,bricks,nonzero_keys,highest,max_score,second_star,start_balls,needed_balls,pickups,"
           "chain_for_3_stars,breather,showcase";
}

std::string CsvLine(const LevelStats& s) {
    std::string line;
    for (int n : {s.level, s.rows, s.bricks, s.nonZeroKeys, s.highest, s.maxScore, s.secondStar, s.startBalls,
                  s.neededBalls, s.pickups, s.chainForThreeStars}) {
        line += std::to_string(n);
        line += ',';
    }
    line += s.breather ? "1," : "0,";
    // Stays empty without a showcase piece, so the line then ends in a comma.
    line += s.showcase;
    return line;
}

}  // namespace levelgen
