#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/Random.h"
#include "tools/levelgen/BallBudget.h"
#include "tools/levelgen/CurveTable.h"
#include "tools/levelgen/FirstLevels.h"
#include "tools/levelgen/PiecePlacer.h"
#include "tools/levelgen/PieceSchedule.h"
#include "tools/levelgen/RowBuilder.h"

namespace levelgen {

uint32_t LevelSeed(uint32_t seed, int level) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(level);
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<uint32_t>(z);
}

double HitsPerBallFor(int number) {
    return CurveFor(number, ShowcaseAt(number).has_value()).knobs.hitsPerBall;
}

namespace {

// Mixed into the seed of a level that is drawn anew after a play-through.
constexpr uint32_t kRedrawSalt = 0x5bd1e995u;

// Bombs first come into clusters a level after their own showcase, so that each is taught
// on its own stage first.
constexpr int kRowBombClusters = 16;
constexpr int kColumnBombClusters = 20;
constexpr int kCrossBombClusters = 25;
// The light squares of a cluster: a share of the start balls, so that one volley through
// them breaks most of them.
constexpr double kClusterSquareShare = 0.06;

// The jackpot of a level: full rows of light squares with a bomb in the middle column of
// each. The top one ties them: set off, it brings down the middle column and with it the
// row bombs below, so every row of the cluster goes in one volley. The tie follows the
// bombs the player knows by then: none (row bombs alone, each row its own jackpot), then a
// column bomb, then a cross bomb, which takes its own row too.
struct Cluster {
    int first = 0;  // its lowest row
    int rows = 0;   // 0: the level has none
};

constexpr int kClusterColumn = kColumns / 2;

Cluster PlaceCluster(std::vector<Row>& rows, int firstPieceRow, int pieceRows, int number,
                     const CurvePoint& knobs, platform::Random& rng) {
    Cluster cluster;
    // A knob between whole rows gives the next row up to that share of the levels.
    const double whole = std::floor(knobs.clusterRows);
    const int drawn = static_cast<int>(whole) + (rng.NextValue() < knobs.clusterRows - whole ? 1 : 0);
    const int wanted = std::min(drawn, pieceRows - 1);
    if (number < kRowBombClusters || wanted <= 0) return cluster;
    cluster.rows = wanted;
    // Midway up the level: it comes down when the board is full and the volley that brings
    // it down counts the most.
    const int room = pieceRows - wanted;
    cluster.first =
        firstPieceRow + std::min(room, static_cast<int>(room * (0.4 + 0.3 * rng.NextValue()) + 0.5));
    int pickupsCovered = 0;
    for (int i = 0; i < cluster.rows; ++i) {
        Row& row = rows[static_cast<size_t>(cluster.first + i)];
        for (Cell& cell : row) {
            pickupsCovered += cell.key == Key::PlusBall;
            cell = {Key::Square, 0};
        }
        // The key sits in the top row, where only a well-aimed ball reaches it (around the
        // cluster or through a gap); the rows below hold row bombs, which bring down their
        // own row alone. Set off first, they cost the jackpot most of its worth.
        const bool top = i == cluster.rows - 1;
        int bomb = Key::RowBomb;
        if (top && number >= kCrossBombClusters)
            bomb = Key::CrossBomb;
        else if (top && number >= kColumnBombClusters)
            bomb = Key::ColumnBomb;
        row[kClusterColumn] = {bomb, 0};
    }
    // The pickups the cluster covered move to empty cells of the other piece rows.
    for (; pickupsCovered > 0; --pickupsCovered) {
        std::vector<Cell*> empty;
        for (int r = firstPieceRow; r < static_cast<int>(rows.size()); ++r) {
            if (r >= cluster.first && r < cluster.first + cluster.rows) continue;
            for (Cell& cell : rows[static_cast<size_t>(r)])
                if (cell.key == Key::Empty) empty.push_back(&cell);
        }
        if (empty.empty()) break;
        *empty[static_cast<size_t>(rng.NextInt(0, static_cast<int>(empty.size())))] = {Key::PlusBall, 0};
    }
    return cluster;
}

// The cluster's numbers, after the layout's: light squares, and bombs that take a share of a
// volley's balls.
void NumberCluster(std::vector<Row>& rows, const Cluster& cluster, int startBalls, const CurvePoint& knobs) {
    const int square = std::max(1, static_cast<int>(startBalls * kClusterSquareShare + 0.5));
    const int bomb = std::max(1, static_cast<int>(startBalls * knobs.clusterBombShare + 0.5));
    for (int i = 0; i < cluster.rows; ++i)
        for (Cell& cell : rows[static_cast<size_t>(cluster.first + i)])
            if (HasNumber(cell.key))
                cell.value = cell.key >= Key::RowBomb && cell.key <= Key::AreaBomb ? bomb : square;
}

// The largest scale of the numbers whose ball need still leaves the curve's slack, found
// by halving: the need only grows with the scale. When even the smallest numbers ask for
// more, the start balls give way instead, so the level stays winnable.
void SizeNumbers(Level& level, const RowBuilder& builder, const RowBuilder::NumberPlan& plan,
                 const CurvePoint& knobs, const Cluster& cluster) {
    level.startBalls = std::max(1, static_cast<int>(knobs.startBalls + 0.5));
    const int allowed = std::max(1, static_cast<int>(level.startBalls / knobs.slack));
    double fits = 0.01, tooMuch = 64;
    for (int step = 0; step < 40; ++step) {
        const double scale = (fits + tooMuch) / 2;
        builder.Number(level.rows, plan, scale);
        NumberCluster(level.rows, cluster, level.startBalls, knobs);
        (NeededBalls(level, knobs.hitsPerBall) <= allowed ? fits : tooMuch) = scale;
    }
    builder.Number(level.rows, plan, fits);
    NumberCluster(level.rows, cluster, level.startBalls, knobs);
    level.startBalls = std::max(level.startBalls, StartBallsFor(level, knobs.hitsPerBall, knobs.slack));
}

// The first piece rows to come down reach the loss line within three or four volleys,
// while the balls of those volleys spend most of their hits higher up on a full board:
// played, these rows are where levels are lost. After the numbers are sized, the lowest
// two piece rows keep this share of their numbers; the level only gets easier by it, so
// the ball budget still holds.
constexpr double kLowestRowsEase[] = {0.5, 0.75};

void EaseLowestPieceRows(Level& level, int firstPieceRow) {
    for (int i = 0; i < 2; ++i) {
        const size_t r = static_cast<size_t>(firstPieceRow + i);
        if (r >= level.rows.size()) return;
        for (Cell& cell : level.rows[r])
            if (HasNumber(cell.key))
                cell.value = std::max(1, static_cast<int>(cell.value * kLowestRowsEase[i] + 0.5));
    }
}

}  // namespace

Level GenerateLevel(int number, uint32_t seed) {
    if (std::optional<Level> drawn = FirstLevel(number)) return *drawn;

    const std::optional<Piece> showcase = ShowcaseAt(number);
    CurvePoint knobs = CurveFor(number, showcase.has_value()).knobs;
    // Two brick-free rows at the bottom at least: no level may be lost on its first turn.
    knobs.emptyBottom = std::max(knobs.emptyBottom, 2);
    // A level eased after a play-through is also drawn anew, each time with a salt of its
    // own: its layout was the trouble.
    const uint32_t redraws = static_cast<uint32_t>(TimesEased(number));
    platform::Random rng(LevelSeed(redraws > 0 ? seed ^ (kRedrawSalt * redraws) : seed, number));

    // Row counts wander by one either way around the curve, so that neighbours differ.
    const int pieceRows = std::max(2, static_cast<int>(knobs.pieceRows + 0.5) + rng.NextInt(-1, 2));
    RowBuilder builder(knobs, rng);
    Level level;
    level.number = number;
    level.rows = builder.Layout(pieceRows);

    const int pickups = static_cast<int>(knobs.pickupsPerRow * pieceRows + rng.NextValue());
    PlacePieces(level.rows, builder.FirstPieceRow(pieceRows), PiecesFor(number, pickups, pieceRows, rng),
                rng);
    const Cluster cluster =
        showcase ? Cluster{}
                 : PlaceCluster(level.rows, builder.FirstPieceRow(pieceRows), pieceRows, number, knobs, rng);
    SizeNumbers(level, builder, builder.PlanNumbers(level.rows), knobs, cluster);
    EaseLowestPieceRows(level, builder.FirstPieceRow(pieceRows));
    return level;
}

}  // namespace levelgen
