/*
 * Works through the orders one at a time on the same rows, so a piece goes into the layout that
 * the earlier ones left. Bricks and items share one path: Spots scores the cells holding the
 * wanted key, Pick draws one of the better ones, SetPair writes it and perhaps its mirror, and the
 * loop scans again until the count is met or no cell is left. Pickups are instead spread by height
 * and not mirrored. The draws come from the caller's rng, so changing their number or order
 * changes the placements that follow.
 */
#include "tools/levelgen/PiecePlacer.h"

#include <algorithm>
#include <optional>

namespace levelgen {
namespace {

struct Spot {
    int row;
    int column;
    int score;  // higher is a better place for the piece
};

int Mirror(int column) {
    return kColumns - 1 - column;
}

// False outside the layout, so callers can probe neighbours without bounds checks, and the side
// walls count as open.
bool Brick(const std::vector<Row>& rows, int r, int c) {
    return r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 && c < kColumns && IsBrick(rows[r][c].key);
}

int BricksInRow(const std::vector<Row>& rows, int r) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c) n += Brick(rows, r, c);
    return n;
}

// Bricks in the same column within four rows: what a column blast or beam reaches soon.
int BricksInColumn(const std::vector<Row>& rows, int r, int c) {
    int n = 0;
    // The cell itself is left out, so the score runs from 0 to 8.
    for (int k = r - 4; k <= r + 4; ++k) n += k != r && Brick(rows, k, c);
    return n;
}

// The centre is skipped, which caps the result at 8 and keeps the score of the rotating item from
// going negative.
int BricksAround(const std::vector<Row>& rows, int r, int c) {
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) n += (dr || dc) && Brick(rows, r + dr, c + dc);
    return n;
}

class Placer {
public:
    // Holds references to rows and rng, so both must outlive the placer; firstPieceRow must not be
    // negative, as it is used as an index.
    Placer(std::vector<Row>& rows, int firstPieceRow, platform::Random& rng)
        : rows_(rows), first_(firstPieceRow), rng_(rng) {}

    int Place(Piece piece, int count) {
        switch (piece) {
            case Piece::PlusBall:
                return PlacePickups(count);
            case Piece::Triangle:
                return PlaceTriangles(count);
            case Piece::Doubled:
                return Replace(count, Key::DoubledSquare, [](int, int) { return 1; });
            case Piece::RowBomb:
                return Replace(count, Key::RowBomb, [this](int r, int) { return BricksInRow(rows_, r); });
            case Piece::ColumnBomb:
                return Replace(count, Key::ColumnBomb,
                               [this](int r, int c) { return BricksInColumn(rows_, r, c); });
            case Piece::CrossBomb:
                return Replace(count, Key::CrossBomb, [this](int r, int c) {
                    return BricksInRow(rows_, r) + BricksInColumn(rows_, r, c);
                });
            case Piece::AreaBomb:
                return Replace(count, Key::AreaBomb,
                               [this](int r, int c) { return BricksAround(rows_, r, c); });
            case Piece::LaserHorizontal:
                return Fill(count, Key::LaserHorizontal,
                            [this](int r, int) { return BricksInRow(rows_, r); });
            case Piece::LaserVertical:
                return Fill(count, Key::LaserVertical,
                            [this](int r, int c) { return BricksInColumn(rows_, r, c); });
            case Piece::LaserCross:
                return Fill(count, Key::LaserCross, [this](int r, int c) {
                    return BricksInRow(rows_, r) + BricksInColumn(rows_, r, c);
                });
            // The rotating item wants open space around it, for the balls it flings.
            case Piece::Rotating:
                return Fill(count, Key::Rotating,
                            [this](int r, int c) { return 8 - BricksAround(rows_, r, c); });
            case Piece::Reward:
                return Fill(count, Key::RewardSquare, [](int, int) { return 1; });
        }
        // Reached only by a value that is none of the enumerators.
        return 0;
    }

private:
    int Rows() const { return static_cast<int>(rows_.size()); }

    template <typename Score>
    std::vector<Spot> Spots(int wantedKey, Score score) const {
        std::vector<Spot> spots;
        // Starting at first_ is what keeps the rows below the pieces untouched.
        for (int r = first_; r < Rows(); ++r)
            for (int c = 0; c < kColumns; ++c)
                if (rows_[r][c].key == wantedKey) spots.push_back({r, c, score(r, c)});
        return spots;
    }

    // A random spot among the best third, so that pieces land where they do most without
    // every level putting them in the same place.
    std::optional<Spot> Pick(std::vector<Spot> spots) {
        if (spots.empty()) return std::nullopt;
        // Stable, so equal scores keep the scan order, lower rows first, and a seed gives the same
        // result again.
        std::stable_sort(spots.begin(), spots.end(),
                         [](const Spot& a, const Spot& b) { return a.score > b.score; });
        // A third rounded up: 3 spots leave 1 to draw from, 4 leave 2, 10 leave 4. NextInt
        // excludes its upper bound, so the index stays below best.
        const int best = std::max<int>(1, static_cast<int>(spots.size() + 2) / 3);
        return spots[rng_.NextInt(0, best)];
    }

    // Sets the cell and its mirror (when the mirror holds what the cell held); returns how many.
    int SetPair(const Spot& spot, int key, int mirroredKey, int remaining) {
        Cell& cell = rows_[spot.row][spot.column];
        // Read before the cell is overwritten, because the mirror is compared with the old key.
        const int was = cell.key;
        cell = {key, 0};
        const int m = Mirror(spot.column);
        // With one piece left no pair is made, so an order of 3 goes in as 2 + 1 at most and never
        // overshoots. The middle column is its own mirror and counts once.
        if (remaining > 1 && m != spot.column && rows_[spot.row][m].key == was) {
            rows_[spot.row][m] = {mirroredKey, 0};
            return 2;
        }
        return 1;
    }

    template <typename Score>
    int Replace(int count, int key, Score score) {
        int placed = 0;
        while (placed < count) {
            // Scanned anew each round, since the last one changed the layout. A round turns at
            // least one plain square into another key, so the loop ends.
            std::optional<Spot> spot = Pick(Spots(Key::Square, score));
            if (!spot) break;
            placed += SetPair(*spot, key, key, count - placed);
        }
        return placed;
    }

    template <typename Score>
    int Fill(int count, int key, Score score) {
        int placed = 0;
        while (placed < count) {
            // Same loop as Replace, but it uses up empty cells, so the squares stay as they are.
            std::optional<Spot> spot = Pick(Spots(Key::Empty, score));
            if (!spot) break;
            placed += SetPair(*spot, key, key, count - placed);
        }
        return placed;
    }

    // A triangle ends a run of squares with its slope facing the open side.
    int PlaceTriangles(int count) {
        int placed = 0;
        while (placed < count) {
            std::vector<Spot> ends = Spots(Key::Square, [this](int r, int c) {
                return (!Brick(rows_, r, c - 1) || !Brick(rows_, r, c + 1)) ? 1 : 0;
            });
            // Pick takes a third of whatever it gets: with 3 ends among 30 squares, 10 would be
            // eligible, 7 of them inside a run.
            std::erase_if(ends, [](const Spot& s) { return s.score == 0; });
            std::optional<Spot> spot = Pick(ends);
            if (!spot) break;
            // A square open on both sides is treated as open on the left.
            const bool openLeft = !Brick(rows_, spot->row, spot->column - 1);
            const bool bottom = rng_.NextValue() < 0.5;
            // Open on the left: the solid half sits on the right, against the run.
            const int key = openLeft ? (bottom ? Key::TriangleBottomRight : Key::TriangleTopRight)
                                     : (bottom ? Key::TriangleBottomLeft : Key::TriangleTopLeft);
            // The mirrored cell needs left and right swapped but the same top or bottom half, or
            // the pair would not be symmetric.
            const int mirrored = openLeft ? (bottom ? Key::TriangleBottomLeft : Key::TriangleTopLeft)
                                          : (bottom ? Key::TriangleBottomRight : Key::TriangleTopRight);
            placed += SetPair(*spot, key, mirrored, count - placed);
        }
        return placed;
    }

    // Pickups are spread evenly through the piece rows, so the ball count grows all the way
    // up instead of in one burst; a full row passes its pickup to the nearest row with room.
    int PlacePickups(int count) {
        int placed = 0;
        const int span = Rows() - first_;
        for (int i = 0; i < count && span > 0; ++i) {
            // Pickup i draws from its own slice of the span. With 10 rows and 4 pickups, i = 0
            // gives offsets 0 to 2, i = 1 gives 2 to 4 and i = 3 gives 7 to 9; the offset never
            // reaches span.
            const int target = first_ + (i * span + rng_.NextInt(0, span)) / count;
            std::optional<Spot> spot;
            // Searches outward from the target, the lower row first at equal distance; distances
            // up to span - 1 reach every piece row.
            for (int d = 0; d < span && !spot; ++d) {
                for (int r : {target - d, target + d}) {
                    if (r < first_ || r >= Rows() || spot) continue;
                    std::vector<Spot> empty;
                    for (int c = 0; c < kColumns; ++c)
                        if (rows_[r][c].key == Key::Empty) empty.push_back({r, c, 0});
                    if (!empty.empty()) spot = empty[rng_.NextInt(0, static_cast<int>(empty.size()))];
                }
            }
            // No piece row has an empty cell left, so the remaining pickups cannot fit either.
            if (!spot) break;
            rows_[spot->row][spot->column] = {Key::PlusBall, 0};
            ++placed;
        }
        return placed;
    }

    std::vector<Row>& rows_;
    int first_;
    platform::Random& rng_;
};

}  // namespace

std::vector<int> PlacePieces(std::vector<Row>& rows, int firstPieceRow, const std::vector<PieceOrder>& orders,
                             platform::Random& rng) {
    Placer placer(rows, firstPieceRow, rng);
    std::vector<int> placed;
    // One entry per order, 0 included, so results line up with orders. PiecesFor lists pickups
    // first, so they claim empty cells before lasers and other items do.
    for (const PieceOrder& order : orders) placed.push_back(placer.Place(order.piece, order.count));
    return placed;
}

}  // namespace levelgen
