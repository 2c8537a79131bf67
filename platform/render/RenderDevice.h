#pragma once
// The drawing device every visual of the engine draws through: textures in, sprites and
// triangles out, in screen pixels with y pointing down. Backends implement it (the SDL
// renderer, the null device of the fastest headless runs); nothing above it knows which.
//
// A frame is BeginFrame, draws, EndFrame, then optionally ReadPixels / SaveScreenshotPng,
// then Present. Read the pixels before Present: after it, a window's back buffer is
// undefined on most drivers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/render/TextureId.h"

namespace platform {

// One corner of a triangle. uv is normalised (0..1 over the whole texture) and ignored
// when the triangles are drawn without a texture.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Size of what is drawn into, in pixels. Follows window resizes.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // rgbaPixels: w * h pixels, rows top to bottom, each 0xRRGGBBAA (see Image.h), straight
    // (not premultiplied) alpha. Returns an invalid id, with a log line, when it fails.
    virtual TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels) = 0;
    // Every pixel of a texture replaced by as many new ones (its size stays). False when
    // the device cannot, or the id is stale: the caller makes a new texture instead.
    virtual bool UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) {
        (void)texture;
        (void)rgbaPixels;
        return false;
    }
    // A stale or invalid id is ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual bool TextureSize(TextureId texture, int& w, int& h) const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws sourcePx of the texture as a rectangle of sizePx centred on centerPx, turned
    // clockwise on screen by rotationDegrees, its colours multiplied by tint. A negative
    // size mirrors the sprite along that axis. A stale texture draws nothing.
    virtual void DrawSprite(TextureId texture, Rect sourcePx, Vec2 centerPx, Vec2 sizePx,
                            float rotationDegrees, Color tint) = 0;
    // Indexed triangles (indexCount a multiple of 3, every index below vertexCount), or,
    // with no indices, the vertices taken three by three. An invalid id draws them in
    // vertex colours only. Bad index lists are refused (counted, or logged once) rather
    // than handed to the backend.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Restricts drawing to a screen rectangle, intersected with the one already pushed
    // (nested scroll views).
    virtual void PushClip(Rect screenPx) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
    virtual void Present() = 0;

    // The last drawn frame as 0xRRGGBBAA pixels, top row first. False when the device has
    // no pixels to give.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) = 0;
    virtual bool SaveScreenshotPng(const std::string& path) = 0;
};

// True when DrawTriangles can draw this: whole triangles and every index in range.
bool TriangleIndicesValid(int vertexCount, const int* indices, int indexCount);

}  // namespace platform
