#pragma once
// Draws every active canvas over the world, back to front (see Canvas::Sorted), each
// canvas's objects parent first, siblings in order. Canvas-group alphas multiply down
// the tree; a RectMask clips what is below it; filled images are drawn as triangles.
//
// Once warm, a frame allocates nothing: fills are built in fixed arrays and text comes
// through the text renderer's cache. A sprite missing from the atlas is logged once by
// name and drawn as a plain rectangle of its colour, so the layout stays visible.
#include <array>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_set>

#include "platform/foundation/Math.h"

namespace platform {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RenderDevice;
class SpriteAtlas;
class TextRenderer;
class Text;
class UiImage;
struct Sprite;
struct UiPlacement;

class UiRenderer {
public:
    void DrawCanvases(RenderDevice& device, const SpriteAtlas& atlas, TextRenderer& text);

private:
    struct Pass {
        RenderDevice& device;
        const SpriteAtlas& atlas;
        TextRenderer& text;
        const Canvas& canvas;
    };
    void DrawTree(const Pass& pass, const GameObject& object, const UiPlacement& placement, float alpha);

    // What a component is to the drawing (a canvas group, a mask, an image...), found by
    // casts once for each class and then looked up by its type: every node of every
    // canvas asks this of each of its components, every frame.
    enum Role : uint8_t {
        kGroup = 1,
        kMask = 2,
        kGraphic = 4,
        kImage = 8,
        kText = 16,
        kCanvas = 32,
        kRect = 64,
    };
    uint8_t RolesOf(const Component& c);
    struct KnownType {
        const std::type_info* type = nullptr;
        uint8_t roles = 0;
    };
    std::array<KnownType, 64> knownTypes_{};
    int knownCount_ = 0;
    void DrawImage(const Pass& pass, const UiImage& image, Rect screen, Color color);
    void DrawSliced(const Pass& pass, const Sprite& sprite, Rect screen, float scale, Color color);
    void DrawText(const Pass& pass, const Text& text, Rect screen, Vec2 scale, Color color);

    std::unordered_set<std::string> warnedSprites_;
};

}  // namespace platform
