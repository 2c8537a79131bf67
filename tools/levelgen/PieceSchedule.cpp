#include "tools/levelgen/PieceSchedule.h"

#include <algorithm>

#include "tools/levelgen/Level.h"

namespace levelgen {

// Pickups are taught by hand on level 3; every other kind gets a generated showcase, a few
// levels apart so that each one has the stage to itself for a while.
const std::vector<PieceRule>& PieceRules() {
    static const std::vector<PieceRule> rules = {
        {Piece::PlusBall, "plusball", 3, 0, 1.0, 0, 0, false},
        {Piece::Triangle, "triangle", 7, 8, 0.6, 2, 6, false},
        {Piece::Doubled, "doubled", 11, 6, 0.35, 2, 4, false},
        {Piece::RowBomb, "rowbomb", 15, 4, 0.3, 1, 2, true},
        {Piece::ColumnBomb, "columnbomb", 19, 4, 0.3, 1, 2, true},
        {Piece::CrossBomb, "crossbomb", 24, 4, 0.2, 1, 2, true},
        {Piece::AreaBomb, "areabomb", 29, 4, 0.25, 1, 2, true},
        {Piece::LaserHorizontal, "laserh", 35, 3, 0.2, 1, 2, true},
        {Piece::LaserVertical, "laserv", 41, 3, 0.2, 1, 2, true},
        {Piece::LaserCross, "lasercross", 47, 3, 0.15, 1, 1, true},
        {Piece::Rotating, "rotating", 54, 2, 0.2, 1, 2, true},
        {Piece::Reward, "reward", 62, 3, 0.3, 1, 2, true},
    };
    return rules;
}

const PieceRule& RuleOf(Piece piece) {
    for (const PieceRule& rule : PieceRules())
        if (rule.piece == piece) return rule;
    return PieceRules().front();  // unreachable: every Piece has a rule
}

std::vector<int> KeysOf(Piece piece) {
    switch (piece) {
        case Piece::PlusBall:
            return {Key::PlusBall};
        case Piece::Triangle:
            return {Key::TriangleBottomLeft, Key::TriangleBottomRight, Key::TriangleTopRight,
                    Key::TriangleTopLeft};
        case Piece::Doubled:
            return {Key::DoubledSquare};
        case Piece::RowBomb:
            return {Key::RowBomb};
        case Piece::ColumnBomb:
            return {Key::ColumnBomb};
        case Piece::CrossBomb:
            return {Key::CrossBomb};
        case Piece::AreaBomb:
            return {Key::AreaBomb};
        case Piece::LaserHorizontal:
            return {Key::LaserHorizontal};
        case Piece::LaserVertical:
            return {Key::LaserVertical};
        case Piece::LaserCross:
            return {Key::LaserCross};
        case Piece::Rotating:
            return {Key::Rotating};
        case Piece::Reward:
            return {Key::RewardSquare};
    }
    return {};
}

std::optional<Piece> ShowcaseAt(int level) {
    for (const PieceRule& rule : PieceRules())
        if (rule.showcaseLevel == level) return rule.piece;
    return std::nullopt;
}

std::vector<PieceOrder> PiecesFor(int level, int pickups, int pieceRows, platform::Random& rng) {
    std::vector<PieceOrder> orders;
    if (pickups > 0) orders.push_back({Piece::PlusBall, pickups});
    if (std::optional<Piece> shown = ShowcaseAt(level); shown && *shown != Piece::PlusBall) {
        orders.push_back({*shown, RuleOf(*shown).showcaseCount});
        return orders;
    }
    // Every known kind is drawn for, in a fixed order, so that the draws of one level do not
    // depend on which kinds happened to come up; the cap is applied afterwards, by rule order.
    const double scale = std::max(1.0, pieceRows / 10.0);
    int countedKinds = 0;
    for (const PieceRule& rule : PieceRules()) {
        if (rule.piece == Piece::PlusBall || rule.showcaseLevel >= level) continue;
        const bool present = rng.NextValue() < rule.presence;
        const int count = static_cast<int>(rng.NextInt(rule.countMin, rule.countMax + 1) * scale + 0.5);
        if (!present || count <= 0) continue;
        if (rule.counted) {
            if (countedKinds == kMaxCountedKinds) continue;
            ++countedKinds;
        }
        orders.push_back({rule.piece, count});
    }
    return orders;
}

}  // namespace levelgen
