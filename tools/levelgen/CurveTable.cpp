#include "tools/levelgen/CurveTable.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "tools/levelgen/FirstLevels.h"

namespace levelgen {

// Levels 1 to 5 are drawn by hand (FirstLevels); their anchor only sizes their ball budget.
// The board stays small enough that the star thresholds, which grow with the square of a
// level's pieces, stay within reach of a good volley: piece rows grow from five to eleven
// (a cluster of light squares among them from level 16), and the difficulty is carried by
// the slack, which shrinks toward the late game, and by the numbers following the balls.
const std::vector<CurvePoint>& CurveAnchors() {
    // Columns in the order of CurvePoint's fields.
    // clang-format off
    static const std::vector<CurvePoint> anchors = {
        // level rows bottom density balls slack  hits pickups  gap  cluster bomb
        {      1,   4,     3,   0.40,    4, 1.30,  3.5,   0.30, 0.00, 0.0, 0.40},
        {      6,   4,     3,   0.40,    7, 2.00,  3.5,   0.30, 0.00, 0.0, 0.60},
        {     20,   6,     3,   0.42,   10, 1.45,  3.5,   0.30, 0.05, 0.5, 0.60},
        {     50,   7,     2,   0.45,   14, 1.22,  3.5,   0.25, 0.05, 0.1, 0.75},
        {    100,   8,     2,   0.48,   18, 1.10,  3.6,   0.25, 0.05, 0.15, 0.90},
        {    200,   9,     2,   0.50,   24, 1.06,  3.75,  0.25, 0.05, 0.7, 1.00},
        {    300,  10,     2,   0.52,   30, 1.02,  3.9,   0.20, 0.05, 1.4, 1.10},
        {    500,  11,     2,   0.55,   40, 1.00,  4.0,   0.20, 0.05, 2.8, 1.20},
    };
    // clang-format on
    return anchors;
}

const std::vector<BandTune>& BandTunes() {
    static const std::vector<BandTune> bands = {
        {11, 40, 0.92, 0},
        {41, 50, 0.92, 0.5},
        {51, 100, 0.97, 0},
        {101, std::numeric_limits<int>::max(), 0.95, 0},
    };
    return bands;
}

const CurveEase& Ease() {
    static const CurveEase ease;
    return ease;
}

const std::vector<int>& PlaytestEased() {
    // 460 twice: after the ball's bounce off the corners of a gap between squares was
    // made right, it was won in too few attempts again. That fix also moved the stars of
    // levels 7, 8 and 53 (won, but their layouts now gave the strong bot too few third stars
    // in the teaching band and the human-like bot too many second stars among 51-100):
    // they are drawn anew the same way, level 7 with a first-block slack of its own. 303:
    // lost in most attempts after the bands were retuned (BandTunes).
    static const std::vector<int> levels = {7, 8, 53, 258, 290, 303, 460, 460, 482, 495};
    return levels;
}

int TimesEased(int level) {
    const std::vector<int>& eased = PlaytestEased();
    return static_cast<int>(std::count(eased.begin(), eased.end(), level));
}

int BlockPlace(int level) {
    return (std::max(level, 1) - 1) % CurveEase::kBlock + 1;
}

bool IsBreather(int level) {
    return level > CurveEase::kBlock && BlockPlace(level) == 1;
}

bool IsBoss(int level) {
    return level > 5 && BlockPlace(level) == CurveEase::kBlock;
}

namespace {

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

CurvePoint Between(const CurvePoint& a, const CurvePoint& b, int level) {
    const double t = static_cast<double>(level - a.level) / static_cast<double>(b.level - a.level);
    CurvePoint p;
    p.level = level;
    p.pieceRows = Lerp(a.pieceRows, b.pieceRows, t);
    p.emptyBottom = a.emptyBottom;
    p.density = Lerp(a.density, b.density, t);
    p.startBalls = Lerp(a.startBalls, b.startBalls, t);
    p.slack = Lerp(a.slack, b.slack, t);
    p.hitsPerBall = Lerp(a.hitsPerBall, b.hitsPerBall, t);
    p.pickupsPerRow = Lerp(a.pickupsPerRow, b.pickupsPerRow, t);
    p.gapChance = Lerp(a.gapChance, b.gapChance, t);
    p.clusterRows = Lerp(a.clusterRows, b.clusterRows, t);
    p.clusterBombShare = Lerp(a.clusterBombShare, b.clusterBombShare, t);
    return p;
}

CurvePoint Interpolated(int level) {
    const std::vector<CurvePoint>& anchors = CurveAnchors();
    if (level <= anchors.front().level) return anchors.front();
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        if (level <= anchors[i].level) return Between(anchors[i - 1], anchors[i], level);
    }
    return anchors.back();
}

}  // namespace

Curve CurveFor(int level, bool showcase) {
    Curve curve;
    curve.knobs = Interpolated(level);
    curve.knobs.level = level;
    for (const BandTune& band : BandTunes()) {
        if (level < band.first || level > band.last) continue;
        curve.knobs.slack *= band.slack;
        curve.knobs.clusterRows += band.clusterRows;
    }
    const CurveEase& ease = Ease();
    if (level >= kFirstGeneratedLevel && level < kFirstGeneratedLevel + CurveEase::kFirstBlock)
        curve.knobs.slack *= ease.firstBlockSlack[level - kFirstGeneratedLevel];
    // A showcase level is about its new piece: it takes the showcase ease instead of its
    // place in the block, so that it is never also a boss.
    if (showcase) {
        curve.knobs.slack *= ease.showcaseSlack;
        return curve;
    }
    if (level > 5) {
        curve.knobs.slack *= ease.blockSlack[BlockPlace(level) - 1];
        curve.knobs.hitsPerBall *= ease.blockHits[BlockPlace(level) - 1];
    }
    if (IsBreather(level)) {
        curve.breather = true;
        curve.knobs.pieceRows *= ease.breatherRows;
    }
    for (int i = TimesEased(level); i > 0; --i) curve.knobs.slack *= ease.playtestSlack;
    return curve;
}

}  // namespace levelgen
