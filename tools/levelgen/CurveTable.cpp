#include "tools/levelgen/CurveTable.h"

#include <cstddef>

namespace levelgen {

// Levels 1 to 5 are drawn by hand (FirstLevels); their anchor only sizes their ball budget.
// From level 6 the board grows from five piece rows to about thirty and the start balls
// from 7 to 60, with the numbers following the balls, while the slack shrinks: late
// levels leave little room for a wasted volley.
const std::vector<CurvePoint>& CurveAnchors() {
    // Columns in the order of CurvePoint's fields.
    // clang-format off
    static const std::vector<CurvePoint> anchors = {
        // level rows bottom density balls slack  hits pickups  gap
        {      1,   4,     3,   0.40,    4, 1.30,  3.5,   0.40, 0.00},
        {      6,   5,     3,   0.40,    7, 1.60,  3.5,   0.50, 0.05},
        {     20,   8,     3,   0.45,   10, 1.50,  3.5,   0.55, 0.10},
        {     50,  11,     2,   0.50,   15, 1.40,  3.5,   0.60, 0.10},
        {    100,  14,     2,   0.54,   22, 1.30,  3.5,   0.60, 0.10},
        {    200,  18,     2,   0.57,   32, 1.22,  3.5,   0.60, 0.12},
        {    300,  21,     2,   0.60,   42, 1.16,  3.5,   0.60, 0.12},
        {    400,  24,     2,   0.62,   52, 1.12,  3.5,   0.60, 0.12},
        {    500,  27,     2,   0.65,   60, 1.10,  3.5,   0.60, 0.12},
    };
    // clang-format on
    return anchors;
}

const CurveEase& Ease() {
    static const CurveEase ease;
    return ease;
}

bool IsBreather(int level) {
    const CurveEase& ease = Ease();
    return level > 5 && ease.breatherEvery > 0 && level % ease.breatherEvery == ease.breatherOffset;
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
    const CurveEase& ease = Ease();
    // A showcase level is about its new piece; it is never also a breather, so that the two
    // eases do not stack into a level with nothing to do.
    if (showcase) {
        curve.knobs.slack *= ease.showcaseSlack;
    } else if (IsBreather(level)) {
        curve.breather = true;
        curve.knobs.slack *= ease.breatherSlack;
        curve.knobs.pieceRows *= ease.breatherRows;
    }
    return curve;
}

}  // namespace levelgen
