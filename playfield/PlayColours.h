#pragma once
// The play field's colours: the eight piece colours with the colour of the number drawn
// on each, and the colours behind and of every other number the player reads (ball
// count, prop counts, the revive countdown, score and stars). A number is drawn in a
// colour with a contrast of at least 4.5 : 1 against what is behind it; the tests check
// every pair named here.
#include <array>
#include <string_view>

#include "platform/foundation/Math.h"

namespace PlayColours {

struct Piece {
    std::string_view name;  // the sprite suffix: "square_" + name, "tgbl_" + name, ...
    platform::Color fill;
    platform::Color digit;
};

inline const platform::Color kInk = platform::Color::Rgb(0x1b1d2a);  // dark numbers
inline const platform::Color kWhite{1, 1, 1, 1};

// By a piece's number mod 8: red, blue, green, purple, orange, pink, light yellow, yellow.
// Far apart in hue and lightness, so that neighbours on the board never look alike.
inline const std::array<Piece, 8> kPieces = {{
    {"red", platform::Color::Rgb(0xf4566a), kInk},
    {"blue", platform::Color::Rgb(0x3d8bff), kInk},
    {"green", platform::Color::Rgb(0x35c27a), kInk},
    {"purple", platform::Color::Rgb(0x7a45e6), kWhite},
    {"orange", platform::Color::Rgb(0xff8a2a), kInk},
    {"pink", platform::Color::Rgb(0xff6fc8), kInk},
    {"lightYellow", platform::Color::Rgb(0xe9f59a), kInk},
    {"yellow", platform::Color::Rgb(0xffc21a), kInk},
}};

// The fire prop: its balls' glow and trail, and the bursts its hits throw.
inline const platform::Color kFire = platform::Color::Rgb(0xff7a2a);

// The reward square's body, under its white number.
inline const platform::Color kRewardSquare = platform::Color::Rgb(0xc8283a);
inline const platform::Color kRewardNumber = kWhite;

// The scene behind the board, its walls and floor line, the launch line's ball count, the
// HUD's numbers.
inline const platform::Color kBackground = platform::Color::Rgb(0x14161f);
inline const platform::Color kWall = platform::Color::Rgb(0x3a4066);
inline const platform::Color kBallCount = kWhite;
inline const platform::Color kScore = kWhite;
inline const platform::Color kLabel = platform::Color::Rgb(0xc8cce0);      // star thresholds, captions
inline const platform::Color kHighlight = platform::Color::Rgb(0xffc21a);  // the speed-up factor

// A prop's count sits on a dark badge on its button.
inline const platform::Color kBadge = platform::Color::Rgb(0x1b1e2e);
inline const platform::Color kPropCount = platform::Color::Rgb(0xffd23f);

// The revive countdown: its digit on a dark face inside the running yellow ring.
inline const platform::Color kCountdownRing = platform::Color::Rgb(0xffc21a);
inline const platform::Color kCountdownFace = platform::Color::Rgb(0x1b1e2e);
inline const platform::Color kCountdownDigit = kWhite;

// The level-end card (the "panel" sprite's fill) and the texts on it.
inline const platform::Color kCard = platform::Color::Rgb(0x262a3d);
inline const platform::Color kCardText = kWhite;

}  // namespace PlayColours
