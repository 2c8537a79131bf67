#pragma once
// A straight line between two world points: the aim lines.
#include "platform/graphics/Visual.h"

namespace platform {

class LineRenderer : public ComponentOf<LineRenderer, Visual> {
public:
    LineRenderer() : ComponentOf(VisualKind::Line) {}
    Vec2 start;
    Vec2 end;
    float width = 0.05f;
    // Dashes along the line (0: solid), in world units of dash and gap.
    float dash = 0;
};

}  // namespace platform
