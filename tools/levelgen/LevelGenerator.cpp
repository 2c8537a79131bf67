#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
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

// The largest scale of the numbers whose ball need still leaves the curve's slack, found
// by halving: the need only grows with the scale. When even the smallest numbers ask for
// more, the start balls give way instead, so the level stays winnable.
void SizeNumbers(Level& level, const RowBuilder& builder, const RowBuilder::NumberPlan& plan,
                 const CurvePoint& knobs) {
    level.startBalls = std::max(1, static_cast<int>(knobs.startBalls + 0.5));
    const int allowed = std::max(1, static_cast<int>(level.startBalls / knobs.slack));
    double fits = 0.01, tooMuch = 64;
    for (int step = 0; step < 40; ++step) {
        const double scale = (fits + tooMuch) / 2;
        builder.Number(level.rows, plan, scale);
        (NeededBalls(level, knobs.hitsPerBall) <= allowed ? fits : tooMuch) = scale;
    }
    builder.Number(level.rows, plan, fits);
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
    platform::Random rng(LevelSeed(seed, number));

    // Row counts wander by one either way around the curve, so that neighbours differ.
    const int pieceRows = std::max(2, static_cast<int>(knobs.pieceRows + 0.5) + rng.NextInt(-1, 2));
    RowBuilder builder(knobs, rng);
    Level level;
    level.number = number;
    level.rows = builder.Layout(pieceRows);

    const int pickups = static_cast<int>(knobs.pickupsPerRow * pieceRows + rng.NextValue());
    PlacePieces(level.rows, builder.FirstPieceRow(pieceRows), PiecesFor(number, pickups, pieceRows, rng),
                rng);
    SizeNumbers(level, builder, builder.PlanNumbers(level.rows), knobs);
    EaseLowestPieceRows(level, builder.FirstPieceRow(pieceRows));
    return level;
}

}  // namespace levelgen
