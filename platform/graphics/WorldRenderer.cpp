/*
 * Draws the world's visuals from back to front, once per call of Draw. Draw first brings order_ up
 * to date, then walks it, marking each visual with its rank and the number of this drawing. When
 * visuals are shown or hidden, the next sort reads those marks to find the old places and merges
 * newcomers in, falling back to a full sort if a key changed. Lines and trails become triangles in
 * two shared buffers, which each of them clears before filling.
 */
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

namespace {
constexpr size_t kAhead = 8;
}  // namespace

void WorldRenderer::Draw(RenderDevice& device, const SpriteAtlas& atlas, TextRenderer& text) {
    const Camera* camera = Camera::Main();
    // Leaving before the stamp moves on keeps order_ and the visuals' marks in step with the last
    // real drawing.
    if (!camera) return;
    const float ppu = camera->PixelsPerUnit();
    const Camera::ScreenMapping toScreen = camera->ToScreen();

    SortIfChanged();
    const float screenW = float(device.Width()), screenH = float(device.Height());

    // Must follow SortIfChanged, which compares the marks with the previous drawing's number. The
    // wrap goes to 1 because 0 means that nothing has been drawn yet.
    stamp_ = stamp_ == UINT32_MAX ? 1 : stamp_ + 1;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // The visuals lie all over the heap, and each is read with its object: asked for a
        // few turns ahead, they are in the cache when their turn comes.
        if (i + kAhead < count) __builtin_prefetch(order_[i + kAhead].visual);
        // Finding the object means reading the visual itself, so this looks only half as far
        // ahead, at a visual already asked for four turns earlier.
        if (i + kAhead / 2 < count) __builtin_prefetch(&order_[i + kAhead / 2].visual->gameObject());
        Visual* v = order_[i].visual;
        // Marked before the tests below, so a visual that is faded out or off the screen still
        // keeps its place in the order.
        v->drawPlace_.rank = uint32_t(i);
        v->drawPlace_.stamp = stamp_;
        // Below half a step of an alpha byte nothing reaches the screen.
        if (v->color.a < 0.5f / 255) continue;
        const Transform& t = v->transform();
        switch (v->Kind()) {
            case VisualKind::Sprite: {
                const auto& sr = static_cast<const SpriteRenderer&>(*v);
                const Sprite* sprite = sr.SpriteIn(atlas);
                if (!sprite) continue;
                const Transform::PlanePose pose = t.Pose();
                const Vec2 scale = pose.lossyScale;
                Vec2 sizePx{sr.size.x * scale.x * ppu, sr.size.y * scale.y * ppu};
                const Vec2 center = toScreen(pose.position);
                // Off the screen whatever its turn: the circle round it misses the screen.
                const float reach = 0.5f * std::sqrt(sizePx.x * sizePx.x + sizePx.y * sizePx.y);
                // The reach is half the diagonal, so it holds at every rotation, and squaring
                // makes it the same for a mirrored, negative scale. A sprite of 60 by 80 pixels
                // reaches 50 from its centre.
                if (center.x + reach < 0 || center.x - reach > screenW || center.y + reach < 0 ||
                    center.y - reach > screenH)
                    continue;
                // World rotation turns counter-clockwise; the device turns clockwise on screen.
                device.DrawSprite(sprite->texture, sprite->source, center, sizePx, -pose.rotation, v->color);
                break;
            }
            case VisualKind::Text: {
                const auto& tm = static_cast<const TextMesh&>(*v);
                if (tm.text.empty()) continue;
                // The text image is made at its final pixel size and drawn unscaled. A height of
                // 0.4 at scale 1 and 96 pixels per unit gives 38.4, rounded to 38; tiny text stops
                // at 1.
                int pixelSize =
                    std::max(1, static_cast<int>(std::lround(tm.characterHeight * t.LossyScale().y * ppu)));
                const TextImage* image = text.Get(tm.text, pixelSize, tm.bold);
                if (!image) continue;
                Vec2 center = toScreen(t.Position().XY());
                // The device takes the image's centre, so text anchored left moves right by half
                // its width to put its left edge on the object.
                if (tm.anchor == TextAnchor::Left) center.x += image->width * 0.5f;
                if (tm.anchor == TextAnchor::Right) center.x -= image->width * 0.5f;
                device.DrawSprite(image->texture, {0, 0, float(image->width), float(image->height)}, center,
                                  {float(image->width), float(image->height)}, -t.Rotation(), v->color);
                break;
            }
            case VisualKind::Line:
                DrawLine(device, *camera, static_cast<const LineRenderer&>(*v));
                break;
            case VisualKind::Trail:
                DrawTrail(device, *camera, static_cast<const TrailRenderer&>(*v));
                break;
        }
    }
}

namespace {
// Sorting layer, then order in layer, as one number.
int64_t LayerAndOrder(const Visual& v) {
    // Adding 2^31 makes the order non-negative and below 2^32, so it cannot spill into the layer:
    // layer 0 with the highest order gives 4294967295, just under the 4294967296 of layer 1 with
    // the lowest.
    return int64_t(v.sortingLayer) * (int64_t(1) << 32) + (int64_t(v.sortingOrder) + (int64_t(1) << 31));
}
}  // namespace

void WorldRenderer::SortIfChanged() {
    if (orderVersion_ == Visual::VisibleVersion()) {
        // The same visuals as last frame (none hidden, so none gone): still in order
        // unless a sorting field was changed, which one pass finds.
        bool changed = false;
        // The loop does not stop at the first change, since the sort below needs every key
        // refreshed.
        for (Entry& e : order_) {
            const int64_t now = LayerAndOrder(*e.visual);
            changed = changed || now != e.layerAndOrder;
            e.layerAndOrder = now;
        }
        if (!changed) return;
    } else {
        orderVersion_ = Visual::VisibleVersion();
        if (CarryOrderOver()) return;
        // After a refused carry-over order_ holds old entries swapped in from previous_, so it is
        // rebuilt from nothing.
        order_.clear();
        for (Visual* v : Visual::Visible()) order_.push_back({LayerAndOrder(*v), v->Sequence(), v});
    }
    std::sort(order_.begin(), order_.end(), Before);
}

bool WorldRenderer::CarryOrderOver() {
    // A visual drawn last time sits at its old place, found without reading the old entry's
    // visual (it may be gone); anything else is new. A changed sorting field anywhere, or
    // no drawing before, and the whole order is sorted afresh.
    previous_.swap(order_);
    // One slot per old place; a slot whose visual stays null belongs to one no longer shown, and
    // the merge passes over it.
    kept_.assign(previous_.size(), Entry{0, 0, nullptr});
    fresh_.clear();
    bool keysKept = stamp_ != 0;
    size_t keptCount = 0;
    const Entry* previous = previous_.data();
    const size_t previousCount = previous_.size();
    const std::vector<Visual*>& visible = Visual::Visible();
    for (size_t i = 0; i < visible.size(); ++i) {
        if (i + kAhead < visible.size()) __builtin_prefetch(visible[i + kAhead]);
        Visual* v = visible[i];
        const Entry entry{LayerAndOrder(*v), v->Sequence(), v};
        const Visual::DrawPlace& place = v->drawPlace_;
        // The old entry's pointer is only compared, never followed. A visual never drawn carries
        // stamp 0, so it cannot match even at an address used before.
        if (place.stamp == stamp_ && place.rank < previousCount && previous[place.rank].visual == v) {
            keysKept = keysKept && previous[place.rank].layerAndOrder == entry.layerAndOrder;
            kept_[place.rank] = entry;
            ++keptCount;
        } else {
            fresh_.push_back(entry);
        }
    }
    // With a changed key the kept entries may no longer be in order, and merging needs both lists
    // sorted.
    if (!keysKept) return false;
    std::sort(fresh_.begin(), fresh_.end(), Before);
    // Both in order: merged into one.
    order_.resize(keptCount + fresh_.size());
    // Each visible visual was counted once, as kept or as fresh, so the writes through this
    // pointer exactly fill order_.
    Entry* out = order_.data();
    auto fresh = fresh_.begin();
    for (const Entry& old : kept_) {
        if (!old.visual) continue;
        // Fresh entries that sort before the next kept one go first: kept 1, 4 and fresh 2, 5 come
        // out as 1, 2, 4, and the copy after the loop adds the 5.
        for (; fresh != fresh_.end() && Before(*fresh, old); ++fresh) *out++ = *fresh;
        *out++ = old;
    }
    std::copy(fresh, fresh_.end(), out);
    return true;
}

void WorldRenderer::DrawLine(RenderDevice& device, const Camera& camera, const LineRenderer& line) {
    Vec2 a = camera.WorldToScreen(line.start);
    Vec2 b = camera.WorldToScreen(line.end);
    Vec2 d = b - a;
    float len = d.Length();
    // Also keeps the division below away from a zero length.
    if (len < 0.5f) return;
    Vec2 dir = d / len;
    Vec2 n{-dir.y, dir.x};
    // At least half a pixel to each side, so a thin line stays one pixel wide.
    float half = std::max(0.5f, line.width * camera.PixelsPerUnit() * 0.5f);
    vertices_.clear();
    indices_.clear();
    float dashPx = line.dash * camera.PixelsPerUnit();
    // Dash and gap are equally long. With a length of 70 and dashes of 30 pixels, the pieces run
    // from 0 to 30 and from 60 to 70, the last cut at the line's end.
    float step = dashPx > 0 ? dashPx * 2 : len;
    for (float at = 0; at < len; at += step) {
        float to = std::min(len, at + (dashPx > 0 ? dashPx : len));
        Vec2 p0 = a + dir * at, p1 = a + dir * to;
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({p0 + n * half, line.color, {}});
        vertices_.push_back({p0 - n * half, line.color, {}});
        vertices_.push_back({p1 + n * half, line.color, {}});
        vertices_.push_back({p1 - n * half, line.color, {}});
        // Two triangles sharing the edge between corners 1 and 2 make up the piece.
        for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    }
    device.DrawTriangles({}, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void WorldRenderer::DrawTrail(RenderDevice& device, const Camera& camera, const TrailRenderer& trail) {
    int n = trail.PointCount();
    // One point has no direction, and n - 1 divides below.
    if (n < 2) return;
    vertices_.clear();
    indices_.clear();
    float ppu = camera.PixelsPerUnit();
    for (int i = 0; i < n; ++i) {
        Vec2 p = camera.WorldToScreen(trail.PointPosition(i));
        // The direction at a point runs from its previous to its next neighbour, so adjoining
        // pieces share one edge at the bend; the end points use themselves for the missing
        // neighbour.
        Vec2 next = camera.WorldToScreen(trail.PointPosition(i + 1 < n ? i + 1 : i));
        Vec2 prev = camera.WorldToScreen(trail.PointPosition(i > 0 ? i - 1 : i));
        Vec2 dir = (next - prev).Normalized();
        Vec2 normal{-dir.y, dir.x};
        float k = float(i) / float(n - 1);  // 0 oldest .. 1 newest
        // Width and opacity both grow towards the newest point. With widths 0 and 0.2, the middle
        // of the trail is 0.1 units wide, or 4.8 pixels to each side at 96 pixels per unit.
        float half = (trail.endWidth + (trail.startWidth - trail.endWidth) * k) * ppu * 0.5f;
        Color c = trail.color.WithAlpha(trail.color.a * k);
        vertices_.push_back({p + normal * half, c, {}});
        vertices_.push_back({p - normal * half, c, {}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1, so point 3 joins its 6 and 7 to 4 and 5 of the
            // point before.
            int b = 2 * (i - 1);
            for (int j : {0, 1, 2, 1, 3, 2}) indices_.push_back(b + j);
        }
    }
    device.DrawTriangles({}, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

}  // namespace platform
