#pragma once
// The difficulty curve: a short table of knobs at anchor levels, read between anchors by
// straight-line interpolation. Tuning a range of levels means editing the anchors around
// it (CurveTable.cpp); nothing else in the generator holds a difficulty number.
#include <vector>

namespace levelgen {

struct CurvePoint {
    int level = 1;
    double pieceRows = 4;      // rows that hold pieces, above the empty bottom
    int emptyBottom = 3;       // brick-free rows at the bottom of the first screen (not interpolated)
    double density = 0.4;      // share of the cells of a piece row that hold a brick
    double startBalls = 6;     // the balls the level starts with; its numbers are sized to them
    double slack = 1.2;        // start balls over the least the ball budget needs: the difficulty
    double hitsPerBall = 3.5;  // useful hits one ball makes in a volley (ball budget)
    double pickupsPerRow = 0.5;
    double gapChance = 0.1;  // chance that a piece row is left empty, a breath between waves
};

// Easier levels dropped into the curve, and the ease given to a level that shows off a
// new piece. Scales multiply the interpolated knobs.
struct CurveEase {
    int breatherEvery = 7;
    int breatherOffset = 3;  // level % breatherEvery == breatherOffset is a breather
    double breatherSlack = 1.3;
    double breatherRows = 0.75;
    double showcaseSlack = 1.2;
};

// The knobs in force for one level.
struct Curve {
    CurvePoint knobs;
    bool breather = false;
};

const std::vector<CurvePoint>& CurveAnchors();
const CurveEase& Ease();

// Levels below the first anchor take the first anchor, levels past the last the last.
// showcase: the level introduces a piece (see PieceSchedule) and gets the showcase ease.
Curve CurveFor(int level, bool showcase);

bool IsBreather(int level);

}  // namespace levelgen
