#pragma once
// A device that takes every call and draws nothing: the fastest headless runs (the
// autoplay bot) and tests of the layers above. It keeps textures' sizes and ids exactly
// as a real device would, and counts what each frame asked for, so a test can check that
// a scene drew its 81 squares without any pixels.
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/SlotTable.h"

namespace platform {

struct DrawCounts {
    int sprites = 0;
    int triangleBatches = 0;
    int triangles = 0;
    int refused = 0;  // stale textures, bad index lists
};

class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(int width = 540, int height = 960) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels) override;
    bool UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    bool TextureSize(TextureId texture, int& w, int& h) const override;
    int LiveTextures() const { return textures_.LiveCount(); }

    void BeginFrame(Color clear) override;
    void DrawSprite(TextureId texture, Rect sourcePx, Vec2 centerPx, Vec2 sizePx, float rotationDegrees,
                    Color tint) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void PushClip(Rect screenPx) override;
    void PopClip() override;
    void EndFrame() override {}
    void Present() override {}

    // There are no pixels: both report false.
    bool ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) override;
    bool SaveScreenshotPng(const std::string& path) override;

    // What the current (or last) frame asked for; reset by BeginFrame.
    const DrawCounts& Counts() const { return counts_; }
    int ClipDepth() const { return int(clips_.size()); }
    // The clip in force: the intersection of every pushed rectangle, or the whole target.
    Rect CurrentClip() const;

private:
    struct Size {
        int w = 0, h = 0;
    };
    int width_, height_;
    SlotTable<Size> textures_;
    DrawCounts counts_;
    std::vector<Rect> clips_;
    bool warnedPop_ = false;
};

// The intersection of two rectangles (empty, w = h = 0, when they do not meet).
Rect IntersectRects(Rect a, Rect b);

}  // namespace platform
