/*
 * Validates and counts draw calls without rasterising anything. Textures exist only as sizes in a
 * slot table, and draws look their ids up there to be tallied or refused. Clips form a separate
 * stack that the draws do not consult, so a sprite outside the clip still counts.
 */
#include "platform/render/NullRenderDevice.h"

#include <algorithm>

#include "platform/foundation/Log.h"

namespace platform {

Rect IntersectRects(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Touching edges count as no overlap. An empty result stays empty through further
    // intersections, so nested clips cannot grow back.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

TextureId NullRenderDevice::CreateTexture(int w, int h, const uint32_t* rgbaPixels) {
    if (w <= 0 || h <= 0 || rgbaPixels == nullptr) {
        Log::Error("NullRenderDevice: texture of " + std::to_string(w) + "x" + std::to_string(h) +
                   " refused");
        return {};
    }
    return textures_.Insert({w, h});
}

bool NullRenderDevice::UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) {
    return rgbaPixels != nullptr && textures_.Get(texture) != nullptr;
}

void NullRenderDevice::DestroyTexture(TextureId texture) {
    textures_.Remove(texture);
}

bool NullRenderDevice::TextureSize(TextureId texture, int& w, int& h) const {
    const Size* s = textures_.Get(texture);
    if (!s) return false;
    w = s->w;
    h = s->h;
    return true;
}

void NullRenderDevice::BeginFrame(Color) {
    counts_ = {};
    // Clips left from the previous frame would narrow every clip pushed in this one.
    if (!clips_.empty()) {
        Log::Error("NullRenderDevice: " + std::to_string(clips_.size()) +
                   " clip rectangles left pushed at frame end");
        clips_.clear();
    }
}

void NullRenderDevice::DrawSprite(TextureId texture, Rect, Vec2, Vec2, float, Color) {
    if (!textures_.Get(texture)) {
        ++counts_.refused;
        return;
    }
    ++counts_.sprites;
}

void NullRenderDevice::DrawTriangles(TextureId texture, const Vertex*, int vertexCount, const int* indices,
                                     int indexCount) {
    // An invalid id means untextured triangles, so only an id that looks valid but has no live
    // slot is refused.
    if ((texture.Valid() && !textures_.Get(texture)) ||
        !TriangleIndicesValid(vertexCount, indices, indexCount)) {
        ++counts_.refused;
        return;
    }
    ++counts_.triangleBatches;
    // Six indices over four vertices count as 2 triangles.
    counts_.triangles += (indices ? indexCount : vertexCount) / 3;
}

void NullRenderDevice::PushClip(Rect screenPx) {
    // Each entry is already cut by those beneath it, so the top alone is the clip in force and
    // popping restores the outer one.
    clips_.push_back(IntersectRects(CurrentClip(), screenPx));
}

void NullRenderDevice::PopClip() {
    if (clips_.empty()) {
        // Logged once per device, not once per frame.
        if (!warnedPop_) Log::Error("NullRenderDevice: PopClip without a PushClip");
        warnedPop_ = true;
        return;
    }
    clips_.pop_back();
}

Rect NullRenderDevice::CurrentClip() const {
    return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back();
}

bool NullRenderDevice::ReadPixels(std::vector<uint32_t>&, int& w, int& h) {
    w = h = 0;
    return false;
}

bool NullRenderDevice::SaveScreenshotPng(const std::string&) {
    return false;
}

}  // namespace platform
