#pragma once
// Where the hint line stands: of its places, the first where it covers nothing a player
// reads or presses on the screen now up. What is up is what the canvases drawn before the
// hint's own show after the last full-screen backdrop among them (a panel's dimmed
// backdrop hides the screen behind it, so what lies behind may be covered).
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace HintPlacement {

// Appends to `out` the screen rectangles of the texts and buttons on top, drawn before
// `hintCanvas`.
void TakenBelow(const platform::Canvas& hintCanvas, std::vector<platform::Rect>& out);

// Whether `item`, where it stands now, overlaps none of `taken`.
bool StandsClear(const platform::GameObject& item, const std::vector<platform::Rect>& taken);

// Moves `item` (a fixed-size rectangle centred across its parent) to the first of
// `heights` (canvas units above the screen's middle) where it overlaps none of `taken`;
// to the first height when every place is taken.
void PlaceClear(platform::GameObject& item, const std::vector<float>& heights,
                const std::vector<platform::Rect>& taken);

}  // namespace HintPlacement
