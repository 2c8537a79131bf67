#pragma once
// Something drawn in the world with a tint: sprites, world texts, lines and trails.
// Drawn in order of sorting layer, then order in layer, then the order they were added.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/foundation/Math.h"
#include "platform/graphics/Tinted.h"

namespace platform {

// What a visual is, so the drawing picks its path without a type test per visual.
enum class VisualKind : uint8_t { Sprite, Text, Line, Trail };

class Visual : public Component, public Tinted {
public:
    VisualKind Kind() const { return kind_; }

    Color color{1, 1, 1, 1};
    int sortingLayer = 0;
    int sortingOrder = 0;

    float Opacity() const override { return color.a; }
    void SetOpacity(float alpha) override { color.a = alpha; }

    void OnEnterWorld() override;
    void OnLeaveWorld() override;

    // Everything visible now, in no particular order (the drawing sorts it).
    static const std::vector<Visual*>& Visible();
    // Changes each time a visual is shown or hidden: the drawing order is sorted again
    // only then (or when a sorting field was changed).
    static uint64_t VisibleVersion();
    uint64_t Sequence() const { return registration_.sequence; }

protected:
    explicit Visual(VisualKind kind) : kind_(kind) {}

private:
    VisualKind kind_;
    // Not copied: a clone of a template is registered on its own when it is shown.
    struct Registration {
        int index = -1;
        uint64_t sequence = 0;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;

    // Where the world drawing put this visual in its order last time, and which drawing
    // that was: the order is carried from frame to frame instead of sorted afresh.
    friend class WorldRenderer;
    struct DrawPlace {
        uint32_t rank = 0;
        uint32_t stamp = 0;
        DrawPlace() = default;
        DrawPlace(const DrawPlace&) {}
        DrawPlace& operator=(const DrawPlace&) { return *this; }
    };
    DrawPlace drawPlace_;
};

}  // namespace platform
