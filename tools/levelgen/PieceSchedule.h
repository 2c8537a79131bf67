#pragma once
// When each special piece enters the game. A piece first appears on its showcase level,
// which holds several of it and nothing else special but extra-ball pickups; from then on
// later levels hold it now and then. Squares are in every level.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/Random.h"

namespace levelgen {

enum class Piece {
    PlusBall,
    Triangle,
    Doubled,
    RowBomb,
    ColumnBomb,
    CrossBomb,
    AreaBomb,
    LaserHorizontal,
    LaserVertical,
    LaserCross,
    Rotating,
    Reward,
};

struct PieceRule {
    Piece piece;
    std::string_view name;
    int showcaseLevel;       // the first level that holds the piece
    int showcaseCount;       // how many the showcase level holds
    double presence;         // chance that a later level holds the piece at all
    int countMin, countMax;  // how many such a level holds, for about ten piece rows
    bool counted;            // counts toward the few special kinds one level may mix
};

struct PieceOrder {
    Piece piece;
    int count;
};

const std::vector<PieceRule>& PieceRules();
const PieceRule& RuleOf(Piece piece);

// The item codes that a piece is made of (a triangle has four, one per corner).
std::vector<int> KeysOf(Piece piece);

// The piece that level shows off, if any.
std::optional<Piece> ShowcaseAt(int level);

// What a generated level (6 and above) holds besides squares. pickups is the number of
// extra-ball pickups the curve asks for; longer levels (pieceRows above ten) hold
// proportionally more of each kind. Draws from rng, so the call order matters.
std::vector<PieceOrder> PiecesFor(int level, int pickups, int pieceRows, platform::Random& rng);

// A level may mix at most this many kinds whose rule is marked counted.
constexpr int kMaxCountedKinds = 3;

}  // namespace levelgen
