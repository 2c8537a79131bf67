#pragma once
// The numbers that show the curve, one CSV line per level, and the game's score rules
// they are measured against.
#include <string>

#include "tools/levelgen/Level.h"

namespace levelgen {

// The game's maximum score: fixed for levels 1 to 5, then that of breaking
// n = ceil(nonZeroKeys / 2 + 2) pieces in one volley. nonZeroKeys counts every entry whose
// key is not 0, pickups and lasers included. Computed in single precision like the game.
int MaxScoreFor(int level, int nonZeroKeys);
int SecondStarFor(int maxScore);

// Score of one volley that breaks k numbered pieces: 10 + 20 + ... + 10k.
long long VolleyScore(int k);

// The fewest pieces per volley that reach maxScore when all `bricks` are broken in volleys
// of that many (the last one smaller); 0 when even one volley of all of them falls short.
int ChainForThreeStars(int bricks, int maxScore);

struct LevelStats {
    int level = 0;
    int rows = 0;
    int bricks = 0;       // keys 1 to 10
    int nonZeroKeys = 0;  // what the maximum score counts
    int highest = 0;      // the highest number shown on a piece
    int maxScore = 0;
    int secondStar = 0;
    int startBalls = 0;
    int neededBalls = 0;
    int pickups = 0;
    int chainForThreeStars = 0;
    bool breather = false;
    std::string showcase;  // the piece the level introduces, if any
};

LevelStats StatsOf(const Level& level, double hitsPerBall);

std::string CsvHeader();
std::string CsvLine(const LevelStats& stats);

}  // namespace levelgen
