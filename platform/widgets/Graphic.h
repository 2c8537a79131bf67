#pragma once
// Something a canvas draws: the base of Image and Text. Its colour is multiplied by the
// alphas of the canvas groups above it and by the state tint that buttons and sliders
// give their target graphic (pressed, disabled). Opacity is what fade animations change.
#include "platform/core/Component.h"
#include "platform/foundation/Math.h"
#include "platform/graphics/Tinted.h"

namespace platform {

class Graphic : public Component, public Tinted {
public:
    Color color{1, 1, 1, 1};
    // Whether the pointer can hit it. A graphic that is not a raycast target is only seen.
    bool raycastTarget = true;
    // Set by a Selectable for its looks; white leaves the colour as it is.
    Color stateTint{1, 1, 1, 1};

    float Opacity() const override { return color.a; }
    void SetOpacity(float alpha) override { color.a = alpha; }
};

}  // namespace platform
