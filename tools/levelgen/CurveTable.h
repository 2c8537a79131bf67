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
    // The jackpot: this many full rows of light squares tied together by bombs, which one
    // well-aimed volley can bring down at once (0: none; rounded). Where the stars come from.
    double clusterRows = 0;
    double clusterBombShare = 0.5;  // a cluster bomb's number, as a share of the start balls
};

// The ramp within each block of ten levels, and the ease given to a level that shows off a
// new piece. Scales multiply the interpolated knobs. The first level of a block is the
// breather after the boss that ended the one before; the ninth is a step up and the tenth
// the boss.
struct CurveEase {
    static constexpr int kBlock = 10;
    // Slack by the place in the block, 1 to 10, and the hits asked of each ball: the slack
    // cannot go below the need, so the hard places also ask more of every ball.
    double blockSlack[kBlock] = {1.08, 1.10, 1.08, 1.0, 1.0, 1.0, 1.0, 1.0, 0.96, 0.92};
    double blockHits[kBlock] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.06, 1.18};
    double breatherRows = 0.8;
    double showcaseSlack = 1.2;
    // Levels that the strong bot lost in most attempts when played (their layout asked more
    // of a ball than the turn model thinks) are drawn anew and get this much more slack.
    double playtestSlack = 1.15;
    // Levels 6 to 10, the generated end of the teaching band, take a slack of their own on top
    // of the ramp, set by playing them: two and three stars there are for a volley well aimed,
    // and the stars of the band are few levels, where one layout moves the share by a tenth.
    static constexpr int kFirstBlock = 5;
    double firstBlockSlack[kFirstBlock] = {0.85, 1.2, 1.0, 1.5, 0.9};
};

// A band of levels retuned as a whole, on top of the anchors: its slack times `slack`, and
// `clusterRows` more jackpot rows. Set by playing the set with the bot that plays for
// points: its human-like hand then won and earned second stars too often on the anchors
// alone, and the strong hand found too few third stars where the jackpot was smallest.
struct BandTune {
    int first = 0;
    int last = 0;
    double slack = 1;
    double clusterRows = 0;
};
const std::vector<BandTune>& BandTunes();

// The levels eased after a play-through of the set (see CurveEase::playtestSlack). A level
// eased again after a later play-through is listed once more.
const std::vector<int>& PlaytestEased();

// How many times a level was eased after a play-through: 0 for most.
int TimesEased(int level);

// The place of a level in its block of ten: 1 to 10.
int BlockPlace(int level);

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

// The first level of a block, after the boss (levels 11 on).
bool IsBreather(int level);
bool IsBoss(int level);

}  // namespace levelgen
