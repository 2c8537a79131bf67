#include "tools/levelgen/RowBuilder.h"

#include <algorithm>
#include <bit>

namespace levelgen {
namespace {

unsigned MaskOf(const char (&cells)[10]) {
    unsigned mask = 0;
    for (int c = 0; c < kColumns; ++c)
        if (cells[c] == '#') mask |= 1u << (kColumns - 1 - c);
    return mask;
}

double Fill(unsigned mask) {
    return std::popcount(mask) / static_cast<double>(kColumns);
}

int CountBricks(const Row& row) {
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](const Cell& c) { return IsBrick(c.key); }));
}

// Hits a piece soaks up relative to a square: a doubled square is the tough one, triangles
// are half a cell, and bombs pay back part of their number with the squares they take along.
double WeightOf(int key) {
    switch (key) {
        case Key::DoubledSquare:
            return 2.0;
        case Key::TriangleBottomLeft:
        case Key::TriangleBottomRight:
        case Key::TriangleTopRight:
        case Key::TriangleTopLeft:
            return 0.7;
        case Key::RowBomb:
        case Key::ColumnBomb:
        case Key::CrossBomb:
        case Key::AreaBomb:
            return 0.8;
        default:
            return 1.0;
    }
}

// The numbers of the bottom and the top row of a level, relative to the middle's.
constexpr double kFirstRowsWeight = 0.7;
constexpr double kLastRowsWeight = 1.3;

int Round(double x) {
    return static_cast<int>(x + 0.5);
}

}  // namespace

const std::vector<unsigned>& RowPatterns() {
    static const std::vector<unsigned> patterns = {
        MaskOf("#########"), MaskOf("####.####"), MaskOf("##.###.##"), MaskOf("#.#####.#"),
        MaskOf(".#######."), MaskOf("###.#.###"), MaskOf("#.#.#.#.#"), MaskOf(".#.###.#."),
        MaskOf("##..#..##"), MaskOf("###...###"), MaskOf("..#####.."), MaskOf(".##.#.##."),
        MaskOf("#..###..#"), MaskOf(".#.#.#.#."), MaskOf("##.....##"), MaskOf("...###..."),
        MaskOf("#...#...#"), MaskOf(".#..#..#."), MaskOf("..#...#.."), MaskOf("#.......#"),
    };
    return patterns;
}

int RowBuilder::FirstPieceRow(int pieceRows) const {
    const int total = std::max(kScreenRows, knobs_.emptyBottom + pieceRows);
    return total - pieceRows;
}

Row RowBuilder::PatternRow(unsigned mask) const {
    Row row;
    for (int c = 0; c < kColumns; ++c)
        if (mask & (1u << (kColumns - 1 - c))) row[c] = {Key::Square, 0};
    return row;
}

Row RowBuilder::RandomSymmetricRow() {
    unsigned mask = 0;
    for (int c = 0; c <= kColumns / 2; ++c) {
        if (rng_.NextValue() < knobs_.density) mask |= (1u << c) | (1u << (kColumns - 1 - c));
    }
    if (mask == 0) mask = 1u << (kColumns / 2);  // a row that is drawn holds something
    return PatternRow(mask);
}

std::vector<Row> RowBuilder::Layout(int pieceRows) {
    pieceRows = std::max(pieceRows, 1);
    const int first = FirstPieceRow(pieceRows);
    std::vector<Row> rows(first + pieceRows);

    // The motif: three patterns whose fill is near the density, walked in runs of one or two.
    std::vector<unsigned> near;
    for (unsigned mask : RowPatterns())
        if (Fill(mask) >= knobs_.density - 0.2 && Fill(mask) <= knobs_.density + 0.25) near.push_back(mask);
    if (near.empty()) near = RowPatterns();
    std::vector<unsigned> motif;
    for (int i = 0; i < 3; ++i) motif.push_back(near[rng_.NextInt(0, static_cast<int>(near.size()))]);
    const int run = rng_.NextInt(1, 3);

    bool lastWasGap = false;
    for (int i = 0; i < pieceRows; ++i) {
        Row& row = rows[first + i];
        const bool edge = i == 0 || i == pieceRows - 1;  // the first and the top row always hold pieces
        const double roll = rng_.NextValue();
        if (!edge && !lastWasGap && roll < knobs_.gapChance) {
            lastWasGap = true;
            continue;
        }
        lastWasGap = false;
        if (rng_.NextValue() < 0.3) {
            row = RandomSymmetricRow();
        } else {
            row = PatternRow(motif[(i / run) % motif.size()]);
        }
    }
    return rows;
}

RowBuilder::NumberPlan RowBuilder::PlanNumbers(const std::vector<Row>& rows) {
    NumberPlan plan;
    for (size_t r = 0; r < rows.size(); ++r) {
        plan.rowFactor.push_back(0.85 + 0.3 * rng_.NextValue());
        // One factor per mirrored pair of columns keeps the numbers symmetric; now and then a
        // heavy pair gives the row a target.
        std::array<double, kColumns> factor{};
        for (int c = 0; c <= kColumns / 2; ++c) {
            const double f = rng_.NextValue() < 0.1 ? 1.6 : 0.8 + 0.4 * rng_.NextValue();
            factor[c] = factor[kColumns - 1 - c] = f;
        }
        plan.cellFactor.push_back(factor);
    }
    return plan;
}

void RowBuilder::Number(std::vector<Row>& rows, const NumberPlan& plan, double scale) const {
    const double expectedBricks = std::max(1.0, knobs_.density * kColumns);
    int pickupsBelow = 0;
    for (size_t r = 0; r < rows.size() && r < plan.rowFactor.size(); ++r) {
        Row& row = rows[r];
        const int bricks = CountBricks(row);
        const double balls = knobs_.startBalls + pickupsBelow;
        // Sparse rows get somewhat bigger numbers, so that a row is worth about the same
        // whatever its pattern, but never so much that a lone square becomes a wall.
        const double sparse = 1 + 0.3 * std::max(0.0, 1 - bricks / expectedBricks);
        // The pressure rises toward the last rows: the first to come down are the lightest,
        // so a level is lost, when it is, near its end rather than at its start.
        const double height =
            rows.size() > 1 ? static_cast<double>(r) / static_cast<double>(rows.size() - 1) : 0;
        const double rising = kFirstRowsWeight + (kLastRowsWeight - kFirstRowsWeight) * height;
        const double base = scale * balls * sparse * rising * plan.rowFactor[r] / expectedBricks;
        for (int c = 0; c < kColumns; ++c) {
            Cell& cell = row[c];
            if (!HasNumber(cell.key)) {
                cell.value = 0;
                if (cell.key == Key::PlusBall) ++pickupsBelow;
                continue;
            }
            // A doubled square shows twice what the text holds, so the text gets half.
            const double shown = base * WeightOf(cell.key) * plan.cellFactor[r][c];
            cell.value = std::max(1, Round(cell.key == Key::DoubledSquare ? shown / 2 : shown));
        }
    }
}

}  // namespace levelgen
