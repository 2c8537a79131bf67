#pragma once
// Text in the world: the numbers on the squares, the "x12" beside the ball.
#include <string>

#include "platform/graphics/Visual.h"

namespace platform {

enum class TextAnchor { Left, Center, Right };

class TextMesh : public ComponentOf<TextMesh, Visual> {
public:
    TextMesh() : ComponentOf(VisualKind::Text) {}
    std::string text;
    float characterHeight = 0.4f;  // world units of one line of text
    TextAnchor anchor = TextAnchor::Center;
    bool bold = false;
};

}  // namespace platform
