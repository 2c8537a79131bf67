#pragma once
// A UI image: a rectangle showing a sprite of the atlas, stretched to its rect, or a
// plain colour when no sprite is named. A sprite with slice borders (buttons, panels) is
// drawn sliced: its rims keep their painted thickness at every size of the rect. A Filled image shows only
// part of itself: a bar (Horizontal, Vertical) or a pie (Radial360) of fillAmount. (Named UiImage because
// platform::Image is the pixel buffer of the drawing layer.)
//
// fillOrigin says where the fill starts:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the edge's middle), sweeping clockwise
//               on screen unless fillClockwise is false.
#include <string>

#include "platform/widgets/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public ComponentOf<UiImage, Graphic> {
public:
    std::string sprite;  // name in the sprite atlas; empty: a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1, used when type is Filled
    // Canvas units one painted pixel of a sliced sprite's border takes: 0.5 halves the rims.
    float sliceScale = 1;

    // The fill actually drawn: fillAmount clamped to 0..1, or 1 for a Simple image.
    float VisibleFill() const { return type == ImageType::Filled ? Clamp01(fillAmount) : 1; }
};

}  // namespace platform
