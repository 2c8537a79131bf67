#pragma once
// Clips what is drawn below its object to its rectangle, and keeps the pointer from
// hitting anything below it outside that rectangle: a scroll view's viewport.
#include "platform/core/Component.h"

namespace platform {

class RectMask : public ComponentOf<RectMask> {};

}  // namespace platform
