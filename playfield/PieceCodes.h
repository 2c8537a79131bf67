#pragma once
// The item codes of a level file: what piece an entry of the board lists holds. The game's
// loader, the bot, the level generator and the level format check all read codes by these
// names; any code not named here places nothing.
namespace PieceCode {

inline constexpr int Empty = 0;
inline constexpr int Square = 1;
inline constexpr int DoubledSquare = 2;  // shows twice its number; becomes a Square when first hit
inline constexpr int TriangleBottomLeft = 3;
inline constexpr int TriangleBottomRight = 4;
inline constexpr int TriangleTopRight = 5;
inline constexpr int TriangleTopLeft = 6;
inline constexpr int RowBomb = 7;
inline constexpr int ColumnBomb = 8;
inline constexpr int CrossBomb = 9;
inline constexpr int AreaBomb = 10;
// 11 to 17 place nothing but count as entries (they raise the level's maximum score).
inline constexpr int LaserHorizontal = 18;
inline constexpr int LaserVertical = 19;
inline constexpr int LaserCross = 20;
inline constexpr int PlusBall = 21;
// 22 and 23 place nothing.
inline constexpr int Rotating = 24;
inline constexpr int RewardSquare = 25;  // placed only where the reward service allows

// The bricks: every one of them must be broken to win.
constexpr bool IsBrick(int code) {
    return code >= Square && code <= AreaBomb;
}
// Pieces that carry a number: the bricks and the reward square.
constexpr bool HasNumber(int code) {
    return IsBrick(code) || code == RewardSquare;
}
// The codes that place a piece.
constexpr bool PlacesPiece(int code) {
    return IsBrick(code) || (code >= LaserHorizontal && code <= PlusBall) || code == Rotating ||
           code == RewardSquare;
}
// The number the player sees on a piece of this code and level value: the hits it takes.
constexpr long long ShownNumber(int code, long long value) {
    if (!HasNumber(code)) return 0;
    return code == DoubledSquare ? 2 * value : value;
}

}  // namespace PieceCode
