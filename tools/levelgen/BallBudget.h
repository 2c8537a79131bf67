#pragma once
// How many balls a level needs, by a plain turn model that the autoplay bot can later
// replace with measurements.
//
// The model: the board advances one row per turn and a brick that reaches the bottom row
// loses, so a brick in row j (rows[0] the bottom) must be broken within j volleys (row 0
// and row 1 alike within the first). Each ball makes hitsPerBall useful hits per volley.
// An extra-ball pickup in row j is collected in volley PickupVolley(j) and adds a ball
// from the next volley on. The bricks of rows 0..j therefore must not need more hits than
// the balls of the first max(j, 1) volleys make. Bombs and lasers only help and are left out.
#include "tools/levelgen/Level.h"

namespace levelgen {

// A pickup is taken once its row is in the lower part of the board.
int PickupVolley(int row);

bool MeetsDeadlines(const Level& level, int startBalls, double hitsPerBall);

// The fewest start balls (at least 1) that meet every deadline. A brick-free level needs 1.
int NeededBalls(const Level& level, double hitsPerBall);

// The start balls the level ships with: the need times the slack, rounded up.
int StartBallsFor(const Level& level, double hitsPerBall, double slack);

}  // namespace levelgen
