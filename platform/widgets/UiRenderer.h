#pragma once
// Draws every active canvas over the world, back to front (see Canvas::Sorted), each
// canvas's objects parent first, siblings in order. Canvas-group alphas multiply down
// the tree; a RectMask clips what is below it; filled images are drawn as triangles.
//
// Once warm, a frame allocates nothing: fills are built in fixed arrays and text comes
// through the text renderer's cache. A sprite missing from the atlas is logged once by
// name and drawn as a plain rectangle of its colour, so the layout stays visible.
#include <string>
#include <unordered_set>

#include "platform/foundation/Math.h"

namespace platform {

class Canvas;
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
    void DrawImage(const Pass& pass, const UiImage& image, Rect screen, Color color);
    void DrawSliced(const Pass& pass, const Sprite& sprite, Rect screen, float scale, Color color);
    void DrawText(const Pass& pass, const Text& text, Rect screen, Vec2 scale, Color color);

    std::unordered_set<std::string> warnedSprites_;
};

}  // namespace platform
