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
    // A dark rim round a light text, so it reads on any fill behind it: drawn in this
    // colour at `outlineWidth` canvas units round the glyphs. Nothing when transparent,
    // and nothing round a dark text (a dark rim would only blur it).
    Color outline{0, 0, 0, 0};
    float outlineWidth = 3;
};

}  // namespace platform
