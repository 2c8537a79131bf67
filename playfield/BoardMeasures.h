#pragma once
// The board's measures in world units, shared by the scene builder, the controller, the
// ball, the pieces, the bot and the tests. The board is nine cells by nine, centred on
// x = 0; cell 0 is the bottom-right cell, columns run right to left and rows bottom to top.
namespace BoardMeasures {

inline constexpr int kColumns = 9;
inline constexpr int kRows = 9;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kTopRowCell = kCells - kColumns;  // where later rows enter (72)

// The controller's spacing (its Xspace and Yspace): a cell's pitch is one unit plus it.
// The board advance steps Yspace + 0.99, a hundredth short of the pitch.
inline constexpr float kSpace = 0.05f;
inline constexpr float kPitch = 1 + kSpace;  // 1.05
inline constexpr float kCell = 0.95f;        // drawn and solid size of a piece
inline constexpr float kBoardWidth = kColumns * kPitch;

// The start corner: the centre of cell 0 (bottom right).
inline constexpr float kXstart = 4.2f;
inline constexpr float kYstart = -3.61f;
// The board's middle height: where column blasts and beams stand (0.59).
inline constexpr float kColumnCentreY = 0.59f;
// The row blasts and beams stand at x = 0 on their row.
inline constexpr float kRowCentreX = 0;

// Where every volley leaves from: the first ball back fixes x, the height stays.
inline constexpr float kLaunchY = -5.445f;
// Touches at or below this height do not aim, and a first aim hit at or below it holds.
inline constexpr float kTouchLimitY = -4.8f;
inline constexpr float kBallRadius = 0.1f;

// The arena: inner faces of the walls and the bottom's upper face.
inline constexpr float kWallInner = 4.75f;
inline constexpr float kTopInner = 5.3f;
inline constexpr float kBottomTop = -5.575f;  // clear of a ball on the launch line

}  // namespace BoardMeasures
