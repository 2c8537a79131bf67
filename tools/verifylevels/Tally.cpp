/*
 * Sorts the levels by number, then turns their attempts into verdicts, band figures and run totals
 * in one pass. The same running sums serve levels and bands, so a band's mean turns and stars come
 * from its pooled attempts, not from averaging its levels' means. During the pass a band's brick
 * and highest fields hold plain sums; a second loop divides them and fills in the rest. The
 * sorting matters: a level is compared only with the last band opened.
 */
#include "tools/verifylevels/Tally.h"

#include <algorithm>

namespace verifylevels {
namespace {

// Running sums behind the means of a level or a band.
struct Sums {
    int attempts = 0;
    int wins = 0;
    long long winTurns = 0;
    long long stars = 0;

    void Add(const Attempt& a) {
        ++attempts;
        if (a.outcome != Outcome::Win) return;
        ++wins;
        winTurns += a.turns.value_or(0);
        stars += a.stars.value_or(0);
    }
    std::optional<double> MeanTurns() const {
        if (wins == 0) return std::nullopt;
        return static_cast<double>(winTurns) / wins;
    }
    double MeanStars() const { return attempts == 0 ? 0 : static_cast<double>(stars) / attempts; }
};

}  // namespace

int BandSizeFor(int levelCount) {
    return levelCount <= 250 ? 25 : 50;
}

Summary TallyLevels(std::vector<LevelInput> levels, int bandSize) {
    // A size of 0 would divide by zero in the band arithmetic below.
    bandSize = std::max(bandSize, 1);
    std::sort(levels.begin(), levels.end(),
              [](const LevelInput& a, const LevelInput& b) { return a.level < b.level; });

    Summary summary;
    std::vector<Sums> bandSums;
    std::vector<int> bandStarts;  // aligned first level of each band
    for (LevelInput& input : levels) {
        std::sort(input.attempts.begin(), input.attempts.end(),
                  [](const Attempt& a, const Attempt& b) { return a.seed < b.seed; });
        LevelTally tally;
        tally.level = input.level;
        tally.stats = input.stats;
        tally.problem = input.problem;
        Sums sums;
        for (const Attempt& a : input.attempts) {
            sums.Add(a);
            if (a.timedOut) ++tally.timeouts;
            if (a.outcome == Outcome::Error) ++tally.errors;
            if (a.outcome != Outcome::Win) tally.misses.push_back(a);
        }
        tally.attempts = sums.attempts;
        tally.wins = sums.wins;
        tally.meanTurns = sums.MeanTurns();
        tally.meanStars = sums.MeanStars();
        // Doubling the wins keeps the majority test in integers: 3 of 5 passes (6 > 5), 2 of 4
        // does not (4 > 4), nor does 0 of 0.
        tally.passed = tally.problem.empty() && 2 * tally.wins > tally.attempts;
        summary.attempts += tally.attempts;
        summary.wins += tally.wins;
        if (!tally.passed) summary.failing.push_back(tally.level);

        // Integer division rounds down to the aligned start: with bands of 25, level 30 gives 29 /
        // 25 * 25 + 1 = 26.
        const int start = (tally.level - 1) / bandSize * bandSize + 1;
        if (bandStarts.empty() || bandStarts.back() != start) {
            // A range that begins or ends inside a band shows the levels it holds.
            Band band;
            band.first = tally.level;
            band.last = start + bandSize - 1;
            summary.bands.push_back(band);
            bandSums.emplace_back();
            bandStarts.push_back(start);
        }
        // Taken after the push above, which may move the bands in memory.
        Band& band = summary.bands.back();
        ++band.levels;
        if (tally.stats) {
            ++band.levelsWithStats;
            band.meanBricks += tally.stats->bricks;
            band.meanHighest += tally.stats->highest;
        }
        for (const Attempt& a : input.attempts) bandSums.back().Add(a);
        summary.levels.push_back(std::move(tally));
    }

    for (size_t b = 0; b < summary.bands.size(); ++b) {
        Band& band = summary.bands[b];
        if (band.levelsWithStats > 0) {
            band.meanBricks /= band.levelsWithStats;
            band.meanHighest /= band.levelsWithStats;
        }
        // Only the final band can reach past the highest level: levels 1 to 60 in bands of 25 end
        // with 51 to 75, cut here to 60.
        band.last = std::min(band.last, summary.levels.back().level);
        band.attempts = bandSums[b].attempts;
        band.wins = bandSums[b].wins;
        band.meanTurns = bandSums[b].MeanTurns();
        band.meanStars = bandSums[b].MeanStars();
    }
    return summary;
}

}  // namespace verifylevels
