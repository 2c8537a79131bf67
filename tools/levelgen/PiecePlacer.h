#pragma once
// Puts the special pieces of a level into its square layout: special bricks replace plain
// squares where they matter most (a row bomb in a full row, a triangle at the end of a
// run), items go into empty cells. Pairs are mirrored where the layout allows, so that a
// symmetric level stays symmetric. Only rows from firstPieceRow up are touched.
#include <vector>

#include "platform/foundation/Random.h"
#include "tools/levelgen/Level.h"
#include "tools/levelgen/PieceSchedule.h"

namespace levelgen {

// How many of each order went in, in the order of `orders`; fewer than asked when the
// layout has no room left for a kind.
std::vector<int> PlacePieces(std::vector<Row>& rows, int firstPieceRow, const std::vector<PieceOrder>& orders,
                             platform::Random& rng);

}  // namespace levelgen
