#pragma once
// Draws every visible world visual through the main camera, in order of sorting layer,
// order in layer, then the order they were first shown. Buffers are kept between frames
// so a warm frame allocates nothing. The order is sorted again only when visuals were
// shown or hidden, or a sorting field changed, and then the visuals still shown keep their
// order and only the newly shown ones are sorted and merged in; sprites that would draw nothing (alpha 0
// to the byte) or fall wholly off the screen are skipped.
#include <cstdint>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace platform {

class Camera;
class SpriteAtlas;
class TextRenderer;
class Visual;

class WorldRenderer {
public:
    // Draws nothing without a camera.
    void Draw(RenderDevice& device, const SpriteAtlas& atlas, TextRenderer& text);

private:
    void DrawLine(RenderDevice& device, const Camera& camera, const class LineRenderer& line);
    void DrawTrail(RenderDevice& device, const Camera& camera, const class TrailRenderer& trail);

    void SortIfChanged();
    bool CarryOrderOver();

    // A visual with its sorting key copied in, so sorting compares numbers in one array
    // instead of reading every visual again for every comparison.
    struct Entry {
        int64_t layerAndOrder;
        uint64_t sequence;
        Visual* visual;
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.layerAndOrder != b.layerAndOrder ? a.layerAndOrder < b.layerAndOrder
                                                  : a.sequence < b.sequence;
    }
    std::vector<Entry> order_;
    uint64_t orderVersion_ = 0;
    // Last frame's order, the visuals of it still shown (at their old places) and the
    // newly shown ones, for carrying the order over; stamp_ names the last drawing.
    std::vector<Entry> previous_;
    std::vector<Entry> kept_;
    std::vector<Entry> fresh_;
    uint32_t stamp_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
