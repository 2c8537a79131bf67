#pragma once
// Which UI graphic the pointer hits: the topmost one, in drawing order (higher canvas
// sortingOrder first, then later siblings before earlier ones, children before their
// parent), that is a raycast target on an active object, inside every RectMask above it,
// and not under a canvas group that lets the pointer through. Whatever it is, it hides
// everything behind it: a panel's background keeps the pointer off what lies below.
#include "platform/foundation/Math.h"

namespace platform {

class Graphic;

Graphic* RaycastUi(Vec2 screenPixels);

}  // namespace platform
