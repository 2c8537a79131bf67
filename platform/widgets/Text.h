#pragma once
// A line (or several, at '\n') of UTF-8 text in its rectangle, aligned horizontally and
// vertically inside it. Font size is in canvas units, so text scales with the canvas.
// Not a raycast target unless asked: a label on a button must not steal its clicks.
#include <string>

#include "platform/widgets/Graphic.h"

namespace platform {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

}  // namespace platform
