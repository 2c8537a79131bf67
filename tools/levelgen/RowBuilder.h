#pragma once
// Lays out the squares of a generated level row by row, and later gives every numbered
// piece its number. Rows follow a small motif of symmetric patterns chosen near the
// curve's density, with plain random symmetric rows and the odd empty row mixed in, so a
// level reads as designed rather than as noise.
#include <array>
#include <vector>

#include "platform/foundation/Random.h"
#include "tools/levelgen/CurveTable.h"
#include "tools/levelgen/Level.h"

namespace levelgen {

class RowBuilder {
public:
    RowBuilder(const CurvePoint& knobs, platform::Random& rng) : knobs_(knobs), rng_(rng) {}

    // Rows of empty cells and plain squares (numbers still 0). The piece rows are the top
    // pieceRows rows; everything below them is empty, at least emptyBottom rows, and the
    // level is never shorter than one screen. The top row always holds a square.
    std::vector<Row> Layout(int pieceRows);

    // The random part of the numbers, drawn once so that the generator can try many scales.
    struct NumberPlan {
        std::vector<double> rowFactor;
        std::vector<std::array<double, kColumns>> cellFactor;  // mirrored left to right
    };
    NumberPlan PlanNumbers(const std::vector<Row>& rows);

    // Numbers every piece that has one: about scale x the balls expected by then (the start
    // balls plus the pickups below it) shared by the usual number of bricks of a row, a
    // little more in sparse rows, times the row's and the cell's factor and the piece's
    // weight. Numbers only grow with the scale, never shrink.
    void Number(std::vector<Row>& rows, const NumberPlan& plan, double scale) const;

    // The first row that holds pieces, for a layout of that many piece rows.
    int FirstPieceRow(int pieceRows) const;

private:
    Row PatternRow(unsigned mask) const;
    Row RandomSymmetricRow();

    CurvePoint knobs_;
    platform::Random& rng_;
};

// The pattern library, as nine-bit masks (bit 8 the leftmost cell). All are symmetric.
const std::vector<unsigned>& RowPatterns();

}  // namespace levelgen
