#include "platform/graphics/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/graphics/Visual.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"

namespace platform {

void WorldRenderer::Draw(RenderDevice& device, const SpriteAtlas& atlas, TextRenderer& text) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float ppu = camera->PixelsPerUnit();

    SortIfChanged();
    const float screenW = float(device.Width()), screenH = float(device.Height());

    for (const Entry& entry : order_) {
        Visual* v = entry.visual;
        // Below half a step of an alpha byte nothing reaches the screen.
        if (v->color.a < 0.5f / 255) continue;
        const Transform& t = v->transform();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(v)) {
            const Sprite* sprite = sr->SpriteIn(atlas);
            if (!sprite) continue;
            Vec2 scale = t.LossyScale();
            Vec2 sizePx{sr->size.x * scale.x * ppu, sr->size.y * scale.y * ppu};
            const Vec2 center = camera->WorldToScreen(t.Position().XY());
            // Off the screen whatever its turn: the circle round it misses the screen.
            const float reach = 0.5f * std::sqrt(sizePx.x * sizePx.x + sizePx.y * sizePx.y);
            if (center.x + reach < 0 || center.x - reach > screenW || center.y + reach < 0 ||
                center.y - reach > screenH)
                continue;
            // World rotation turns counter-clockwise; the device turns clockwise on screen.
            device.DrawSprite(sprite->texture, sprite->source, center, sizePx, -t.Rotation(), v->color);
        } else if (auto* tm = dynamic_cast<TextMesh*>(v)) {
            if (tm->text.empty()) continue;
            int pixelSize =
                std::max(1, static_cast<int>(std::lround(tm->characterHeight * t.LossyScale().y * ppu)));
            const TextImage* image = text.Get(tm->text, pixelSize, tm->bold);
            if (!image) continue;
            Vec2 center = camera->WorldToScreen(t.Position().XY());
            if (tm->anchor == TextAnchor::Left) center.x += image->width * 0.5f;
            if (tm->anchor == TextAnchor::Right) center.x -= image->width * 0.5f;
            device.DrawSprite(image->texture, {0, 0, float(image->width), float(image->height)}, center,
                              {float(image->width), float(image->height)}, -t.Rotation(), v->color);
        } else if (auto* line = dynamic_cast<LineRenderer*>(v)) {
            DrawLine(device, *camera, *line);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(v)) {
            DrawTrail(device, *camera, *trail);
        }
    }
}

namespace {
// Sorting layer, then order in layer, as one number.
int64_t LayerAndOrder(const Visual& v) {
    return int64_t(v.sortingLayer) * (int64_t(1) << 32) + (int64_t(v.sortingOrder) + (int64_t(1) << 31));
}
}  // namespace

void WorldRenderer::SortIfChanged() {
    if (orderVersion_ == Visual::VisibleVersion()) {
        // The same visuals as last frame (none hidden, so none gone): still in order
        // unless a sorting field was changed, which one pass finds.
        bool changed = false;
        for (Entry& e : order_) {
            const int64_t now = LayerAndOrder(*e.visual);
            changed = changed || now != e.layerAndOrder;
            e.layerAndOrder = now;
        }
        if (!changed) return;
    } else {
        order_.clear();
        for (Visual* v : Visual::Visible()) order_.push_back({LayerAndOrder(*v), v->Sequence(), v});
        orderVersion_ = Visual::VisibleVersion();
    }
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        return a.layerAndOrder != b.layerAndOrder ? a.layerAndOrder < b.layerAndOrder
                                                  : a.sequence < b.sequence;
    });
}

void WorldRenderer::DrawLine(RenderDevice& device, const Camera& camera, const LineRenderer& line) {
    Vec2 a = camera.WorldToScreen(line.start);
    Vec2 b = camera.WorldToScreen(line.end);
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 0.5f) return;
    Vec2 dir = d / len;
    Vec2 n{-dir.y, dir.x};
    float half = std::max(0.5f, line.width * camera.PixelsPerUnit() * 0.5f);
    vertices_.clear();
    indices_.clear();
    float dashPx = line.dash * camera.PixelsPerUnit();
    float step = dashPx > 0 ? dashPx * 2 : len;
    for (float at = 0; at < len; at += step) {
        float to = std::min(len, at + (dashPx > 0 ? dashPx : len));
        Vec2 p0 = a + dir * at, p1 = a + dir * to;
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({p0 + n * half, line.color, {}});
        vertices_.push_back({p0 - n * half, line.color, {}});
        vertices_.push_back({p1 + n * half, line.color, {}});
        vertices_.push_back({p1 - n * half, line.color, {}});
        for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    }
    device.DrawTriangles({}, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void WorldRenderer::DrawTrail(RenderDevice& device, const Camera& camera, const TrailRenderer& trail) {
    int n = trail.PointCount();
    if (n < 2) return;
    vertices_.clear();
    indices_.clear();
    float ppu = camera.PixelsPerUnit();
    for (int i = 0; i < n; ++i) {
        Vec2 p = camera.WorldToScreen(trail.PointPosition(i));
        Vec2 next = camera.WorldToScreen(trail.PointPosition(i + 1 < n ? i + 1 : i));
        Vec2 prev = camera.WorldToScreen(trail.PointPosition(i > 0 ? i - 1 : i));
        Vec2 dir = (next - prev).Normalized();
        Vec2 normal{-dir.y, dir.x};
        float k = float(i) / float(n - 1);  // 0 oldest .. 1 newest
        float half = (trail.endWidth + (trail.startWidth - trail.endWidth) * k) * ppu * 0.5f;
        Color c = trail.color.WithAlpha(trail.color.a * k);
        vertices_.push_back({p + normal * half, c, {}});
        vertices_.push_back({p - normal * half, c, {}});
        if (i > 0) {
            int b = 2 * (i - 1);
            for (int j : {0, 1, 2, 1, 3, 2}) indices_.push_back(b + j);
        }
    }
    device.DrawTriangles({}, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

}  // namespace platform
