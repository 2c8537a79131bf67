/*
 * Turns raw attempts into the figures and verdicts of the report. TallyLevels sorts the levels,
 * then makes one pass that fills each level's tally and adds it to its report band, its design
 * band and its place in a block of ten. Bands hold running sums during that pass; a second loop
 * turns them into means, and only then are the design bands judged. The sort is what lets the pass
 * look at just the newest band when it places a level.
 */
#include "tools/verifylevels/Tally.h"

#include <algorithm>

namespace verifylevels {
namespace {

// Running sums behind the means of a level or a band.
struct Sums {
    int attempts = 0;
    int wins = 0;
    // Wider than int, so that the turns of a long run's many wins can be summed without overflow.
    long long winTurns = 0;
    long long stars = 0;

    void Add(const Attempt& a) {
        ++attempts;
        // The attempt is counted before this return and its turns and stars are not. That is why
        // mean stars are spread over every attempt and mean turns over wins alone.
        if (a.outcome != Outcome::Win) return;
        ++wins;
        winTurns += a.turns.value_or(0);
        stars += a.stars.value_or(0);
    }
    std::optional<double> MeanTurns() const {
        // No value rather than 0, which would read as a win in no turns.
        if (wins == 0) return std::nullopt;
        return static_cast<double>(winTurns) / wins;
    }
    double MeanStars() const { return attempts == 0 ? 0 : static_cast<double>(stars) / attempts; }
};

}  // namespace

void PlayTally::Add(const Attempt& a) {
    ++attempts;
    const bool won = a.outcome == Outcome::Win;
    if (won) ++wins;
    // The clamp keeps the index inside the four-entry array, whatever star count the bot reported.
    const int got = won ? std::clamp(a.stars.value_or(0), 0, 3) : 0;
    ++stars[static_cast<size_t>(got)];
    // A loss without both brick counts stays out of all three loss sums, so their means share one
    // divisor. The check for more than 0 bricks guards the division.
    if (a.outcome == Outcome::Lose && a.bricks && a.bricksLeft && *a.bricks > 0) {
        ++losses;
        // Clamped so that one attempt adds at most 1: 30 bricks left of 120 add 0.25.
        leftAtLoss += static_cast<double>(std::clamp(*a.bricksLeft, 0, *a.bricks)) / *a.bricks;
        lossTurns += a.turns.value_or(0);
    }
}

// Adds sums, not shares, so a merged tally weighs every attempt equally.
void PlayTally::Add(const PlayTally& other) {
    attempts += other.attempts;
    wins += other.wins;
    for (size_t i = 0; i < stars.size(); ++i) stars[i] += other.stars[i];
    losses += other.losses;
    leftAtLoss += other.leftAtLoss;
    lossTurns += other.lossTurns;
}

double PlayTally::WinShare() const {
    return attempts == 0 ? 0 : static_cast<double>(wins) / attempts;
}

double PlayTally::StarsAtLeast(int n) const {
    if (attempts == 0) return 0;
    int count = 0;
    // Counts from n stars up to 3. With stars {2, 4, 3, 1} and n = 2 that is 3 + 1 of 10 attempts,
    // or 0.4.
    for (int i = std::clamp(n, 0, 3); i <= 3; ++i) count += stars[static_cast<size_t>(i)];
    return static_cast<double>(count) / attempts;
}

// The ranges must stay in ascending order without overlap: TallyLevels compares a level's range
// only with the last design band it opened.
const std::vector<BandTarget>& DesignTargets() {
    // clang-format off
    static const std::vector<BandTarget> targets = {
        // first last   won   2+ st  3 st   strong won  strong 3 st
        {  1,   10,    0.95,  0.70,  0.40,  -1,         0.80},
        { 11,   50,    0.90,  0.55,  0.25,  -1,         0.60},
        { 51,  100,    0.80,  0.45,  0.18,  -1,         -1},
        {101,  200,    0.70,  0.40,  0.12,  -1,         -1},
        {201,  300,    0.62,  0.35,  0.10,  -1,         -1},
        {301,  500,    0.55,  0.30,  0.08,  0.97,       0.40},
    };
    // clang-format on
    return targets;
}

namespace {

std::string Points(double share) {
    // Rounds to tenths of a percent in whole numbers: 0.8333 becomes 833 tenths, then "83.3%".
    // Shares are never negative, so adding 0.5 rounds correctly.
    const long long tenths = static_cast<long long>(share * 1000 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

void Near(std::vector<std::string>& misses, const char* what, double got, double want) {
    if (got < want - kTargetTolerance || got > want + kTargetTolerance)
        misses.push_back(std::string(what) + " " + Points(got) + " (target " + Points(want) + ")");
}

// A floor has no tolerance and no upper limit, and a negative one is skipped.
void AtLeast(std::vector<std::string>& misses, const char* what, double got, double floor) {
    if (floor >= 0 && got < floor)
        misses.push_back(std::string(what) + " " + Points(got) + " (at least " + Points(floor) + ")");
}

}  // namespace

std::vector<std::string> TargetMisses(const BandTarget& target, const PlayTally& strong,
                                      const PlayTally& human) {
    std::vector<std::string> misses;
    // Without this check a bot that did not play would have shares of 0 and miss each target.
    if (human.attempts > 0) {
        Near(misses, "won", human.WinShare(), target.won);
        Near(misses, "2+ stars", human.StarsAtLeast(2), target.twoStars);
        Near(misses, "3 stars", human.StarsAtLeast(3), target.threeStars);
    }
    if (strong.attempts > 0) {
        AtLeast(misses, "strong bot won", strong.WinShare(), target.strongWon);
        AtLeast(misses, "strong bot 3 stars", strong.StarsAtLeast(3), target.strongThreeStars);
    }
    return misses;
}

int BandSizeFor(int levelCount) {
    return levelCount <= 250 ? 25 : 50;
}

Summary TallyLevels(std::vector<LevelInput> levels, int bandSize) {
    // The size is a divisor below, so it must be at least 1.
    bandSize = std::max(bandSize, 1);
    std::sort(levels.begin(), levels.end(),
              [](const LevelInput& a, const LevelInput& b) { return a.level < b.level; });

    Summary summary;
    std::vector<Sums> bandSums;
    std::vector<int> bandStarts;  // aligned first level of each band
    for (LevelInput& input : levels) {
        // Puts the misses in seed order, whatever order the attempts were handed over in.
        std::sort(input.attempts.begin(), input.attempts.end(),
                  [](const Attempt& a, const Attempt& b) { return a.seed < b.seed; });
        LevelTally tally;
        tally.level = input.level;
        tally.stats = input.stats;
        tally.problem = input.problem;
        Sums sums;
        for (const Attempt& a : input.attempts) tally.strong.Add(a);
        for (const Attempt& a : input.humanAttempts) tally.human.Add(a);
        if (!input.humanAttempts.empty()) summary.humanPlayed = true;
        // Level 11 goes to index 0 and level 20 to index 9. Levels 1 to 10 are left out.
        if (tally.level > 10)
            summary.humanByBlockPlace[static_cast<size_t>((tally.level - 1) % 10)].Add(tally.human);
        for (const BandTarget& target : DesignTargets()) {
            if (tally.level < target.first || tally.level > target.last) continue;
            // Opens a design band at the first level that falls in it, so bands the run never
            // reached do not appear.
            if (summary.targets.empty() || summary.targets.back().target.first != target.first) {
                TargetBand band;
                band.target = target;
                summary.targets.push_back(band);
            }
            TargetBand& band = summary.targets.back();
            ++band.levels;
            band.strong.Add(tally.strong);
            band.human.Add(tally.human);
        }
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
        // Strictly more than half, in integers to avoid rounding: 3 of 5 passes (6 > 5), 5 of 10
        // does not (10 > 10). No attempts at all fails too.
        tally.passed = tally.problem.empty() && 2 * tally.wins > tally.attempts;
        summary.attempts += tally.attempts;
        summary.wins += tally.wins;
        if (!tally.passed) summary.failing.push_back(tally.level);

        // Integer division finds the aligned start: level 77 in bands of 25 gives 76 / 25 = 3, so
        // 3 * 25 + 1 = 76.
        const int start = (tally.level - 1) / bandSize * bandSize + 1;
        // Compares aligned starts, not band.first, which is the first level really present.
        // bandStarts, bandSums and summary.bands grow together and share their indexes.
        if (bandStarts.empty() || bandStarts.back() != start) {
            // A range that begins or ends inside a band shows the levels it holds.
            Band band;
            band.first = tally.level;
            band.last = start + bandSize - 1;
            summary.bands.push_back(band);
            bandSums.emplace_back();
            bandStarts.push_back(start);
        }
        Band& band = summary.bands.back();
        ++band.levels;
        if (tally.stats) {
            ++band.levelsWithStats;
            // A sum for now; the loop after this one divides it.
            band.meanBricks += tally.stats->bricks;
            band.meanHighest += tally.stats->highest;
        }
        for (const Attempt& a : input.attempts) bandSums.back().Add(a);
        band.human.Add(tally.human);
        // Must stay last in the loop, since the tally is moved from here.
        summary.levels.push_back(std::move(tally));
    }

    for (size_t b = 0; b < summary.bands.size(); ++b) {
        Band& band = summary.bands[b];
        if (band.levelsWithStats > 0) {
            band.meanBricks /= band.levelsWithStats;
            band.meanHighest /= band.levelsWithStats;
        }
        // Only the final band can reach past the last level, and it is cut back to it.
        band.last = std::min(band.last, summary.levels.back().level);
        band.attempts = bandSums[b].attempts;
        band.wins = bandSums[b].wins;
        band.meanTurns = bandSums[b].MeanTurns();
        band.meanStars = bandSums[b].MeanStars();
    }
    for (TargetBand& band : summary.targets) band.misses = TargetMisses(band.target, band.strong, band.human);
    return summary;
}

}  // namespace verifylevels
