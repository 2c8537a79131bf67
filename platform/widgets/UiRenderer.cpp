/*
 * Walks each canvas's object tree once per call and turns its images and texts into device draw
 * calls in screen pixels. DrawTree recurses from the root, handing down placement and accumulated
 * alpha by value, so one branch cannot affect its siblings. It asks RolesOf what each component is
 * and passes an object's one graphic to DrawImage or DrawText before going to the children. Two
 * things outlive a call: the table of component types and the set of sprite names already
 * reported. Clips pushed on the device must be popped in the same call that pushed them.
 */
#include "platform/widgets/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/FillGeometry.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SliceGeometry.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

namespace platform {
namespace {

bool Usable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.IsDestroyPending();
}

// Calls visit for each line of the text (split at '\n'), without copying.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // Text without a newline is visited once, and a trailing newline yields a last empty line:
    // "a\n" gives "a" and then "". The views point into the caller's string, so they hold only
    // while it is unchanged.
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

void UiRenderer::DrawCanvases(RenderDevice& device, const SpriteAtlas& atlas, TextRenderer& text) {
    for (const Canvas* canvas : Canvas::Sorted()) {
        const GameObject& root = canvas->gameObject();
        if (root.IsDestroyPending()) continue;
        Pass pass{device, atlas, text, *canvas};
        DrawTree(pass, root, UiPlacement::OfCanvas(*canvas), 1);
    }
}

// A small open-addressed hash table keyed by the address of the type_info. typeid on the reference
// gives the object's most derived class, so a class derived from UiImage has its own entry with
// both the kGraphic and kImage bits.
uint8_t UiRenderer::RolesOf(const Component& c) {
    const std::type_info& type = typeid(c);
    // Works as a mask only while the table size is a power of two.
    const size_t mask = knownTypes_.size() - 1;
    size_t slot = (reinterpret_cast<uintptr_t>(&type) >> 4) & mask;
    // Probes onward, wrapping at the end, until the type or an empty slot turns up. It ends
    // because the table is never allowed to fill; on a miss, slot is where the new entry goes.
    for (; knownTypes_[slot].type; slot = (slot + 1) & mask)
        if (knownTypes_[slot].type == &type) return knownTypes_[slot].roles;
    uint8_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kGroup;
    if (dynamic_cast<const RectMask*>(&c)) roles |= kMask;
    if (dynamic_cast<const Graphic*>(&c)) roles |= kGraphic;
    if (dynamic_cast<const UiImage*>(&c)) roles |= kImage;
    if (dynamic_cast<const Text*>(&c)) roles |= kText;
    if (dynamic_cast<const Canvas*>(&c)) roles |= kCanvas;
    if (dynamic_cast<const RectTransform*>(&c)) roles |= kRect;
    // Kept while the table is at most three quarters full; past that, cast every time.
    if (4 * (knownCount_ + 1) <= static_cast<int>(knownTypes_.size())) {
        // With 64 slots the test passes for the first 16 types, the last time as 4 * (15 + 1) =
        // 64. Later types get correct roles too, but pay for the casts on each call.
        knownTypes_[slot] = {&type, roles};
        ++knownCount_;
    }
    return roles;
}

void UiRenderer::DrawTree(const Pass& pass, const GameObject& object, const UiPlacement& placement,
                          float alpha) {
    Rect screen = pass.canvas.CanvasToScreen(placement.CanvasRect());
    bool clips = false;
    // The first graphic not being destroyed, as GetComponent finds it.
    const Graphic* g = nullptr;
    uint8_t graphicRoles = 0;
    for (const auto& c : object.Components()) {
        const uint8_t roles = RolesOf(*c);
        // A disabled graphic still takes this place: it is then not drawn, and a second graphic on
        // the same object is not drawn in its stead.
        if (!g && (roles & kGraphic) && !c->IsDestroyPending()) {
            g = static_cast<const Graphic*>(c.get());
            graphicRoles = roles;
        }
        if (!Usable(*c)) continue;
        // Multiplied in before anything is drawn, so a group fades its own object's graphic as
        // well as the children. Groups of 0.5 inside 0.5 leave an image of alpha 0.8 at 0.2.
        if (roles & kGroup) alpha *= static_cast<const CanvasGroup*>(c.get())->alpha;
        if (roles & kMask) clips = true;
    }
    // Must stay ahead of PushClip: returning after it would leave the clip on the device for
    // whatever is drawn next.
    if (alpha <= 0) return;  // nothing below a fully faded group shows
    // Pushed before the object's own graphic, so that is clipped to the rectangle too.
    if (clips) pass.device.PushClip(screen);

    if (g && Usable(*g)) {
        Color color = g->color * g->stateTint;
        color.a *= alpha;
        if (color.a > 0) {
            if (graphicRoles & kImage) {
                DrawImage(pass, static_cast<const UiImage&>(*g), screen, color);
            } else if (graphicRoles & kText) {
                DrawText(pass, static_cast<const Text&>(*g), screen, placement.scale, color);
            }
        }
    }

    for (const auto& child : object.Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
        // A canvas below is drawn in its own turn; a child without a rectangle is not UI.
        const RectTransform* rt = nullptr;
        bool canvas = false;
        for (const auto& c : child->Components()) {
            if (c->IsDestroyPending()) continue;
            const uint8_t roles = RolesOf(*c);
            canvas = canvas || (roles & kCanvas);
            if (!rt && (roles & kRect)) rt = static_cast<const RectTransform*>(c.get());
        }
        // Skips the whole subtree, not just this child. A Canvas component counts here even when
        // disabled, since only pending destruction is tested above.
        if (canvas || !rt) continue;
        DrawTree(pass, *child, rt->PlaceIn(placement), alpha);
    }
    if (clips) pass.device.PopClip();
}

void UiRenderer::DrawImage(const Pass& pass, const UiImage& image, Rect screen, Color color) {
    const Sprite* sprite = nullptr;
    // The lookup comes before the empty-fill test, so a missing sprite is reported even while a
    // bar stands at zero. Afterwards sprite stays null and the plain-colour path below takes over.
    if (!image.sprite.empty()) {
        sprite = pass.atlas.Find(image.sprite);
        if (!sprite && warnedSprites_.insert(image.sprite).second)
            Log::Error("UI image " + image.gameObject().Name() + ": no sprite named " + image.sprite);
    }
    float fill = image.VisibleFill();
    if (fill <= 0 || screen.w <= 0 || screen.h <= 0) return;

    if (sprite && sprite->borders.Any()) {
        // Screen pixels per painted border pixel: a sliceScale of 0.5 on a canvas scaled by 2
        // gives 1.
        const float scale = image.sliceScale * pass.canvas.ScaleFactor();
        if (image.type == ImageType::Simple) {
            DrawSliced(pass, *sprite, screen, scale, color);
            return;
        }
        // A bar fill of a sliced sprite (a button's cool-down cover): the whole sliced
        // image, clipped to the filled part, so its rims match the button's.
        if (image.fillMethod != FillMethod::Radial360) {
            // Screen y grows downward, so a fill from the bottom has to move its top edge. For y
            // 10, height 80 and fill 0.25 the part is 20 high and starts at 70; a fill from the
            // top stays at 10.
            Rect part = screen;
            const bool fromEnd = image.fillOrigin == 1;
            if (image.fillMethod == FillMethod::Horizontal) {
                part.w = screen.w * fill;
                if (fromEnd) part.x = screen.x + screen.w - part.w;
            } else {
                part.h = screen.h * fill;
                if (!fromEnd) part.y = screen.y + screen.h - part.h;  // from the bottom
            }
            pass.device.PushClip(part);
            // Given the full rectangle, not the part, so the rims stay put as the fill changes and
            // only the clip moves.
            DrawSliced(pass, *sprite, screen, scale, color);
            pass.device.PopClip();
            return;
        }
    }
    if (image.type == ImageType::Simple && sprite) {
        pass.device.DrawSprite(sprite->texture, sprite->source,
                               {screen.x + screen.w / 2, screen.y + screen.h / 2}, {screen.w, screen.h}, 0,
                               color);
        return;
    }

    // What reaches here is a Filled image without slicing, a radial fill of a bordered sprite
    // (stretched whole), or a rectangle with no sprite. The last is built as a complete horizontal
    // fill.
    FillMesh mesh;
    if (image.type == ImageType::Filled) {
        BuildFill(image.fillMethod, image.fillOrigin, image.fillClockwise, fill, mesh);
    } else {
        BuildFill(FillMethod::Horizontal, 0, true, 1, mesh);
    }
    int texW = 0, texH = 0;
    // If the texture's size cannot be had, the shape is still drawn, in plain colour; the checks
    // above zero also guard the divisions below.
    bool textured = sprite && pass.device.TextureSize(sprite->texture, texW, texH) && texW > 0 && texH > 0;
    std::array<Vertex, FillMesh::kMaxPoints> vertices;
    for (int i = 0; i < mesh.count; ++i) {
        Vec2 u = mesh.points[i];
        Vertex& v = vertices[i];
        // Mesh points run 0..1 with y up, while screen and texture rows run down, hence 1 - u.y in
        // both. For a source at x 64, 32 wide, in a 256 wide texture, u.x 0.5 samples at (64 + 16)
        // / 256 = 0.3125.
        v.position = {screen.x + u.x * screen.w, screen.y + (1 - u.y) * screen.h};
        v.color = color;
        if (textured) {
            v.uv = {(sprite->source.x + u.x * sprite->source.w) / texW,
                    (sprite->source.y + (1 - u.y) * sprite->source.h) / texH};
        }
    }
    pass.device.DrawTriangles(textured ? sprite->texture : TextureId{}, vertices.data(), mesh.count, nullptr,
                              0);
}

void UiRenderer::DrawSliced(const Pass& pass, const Sprite& sprite, Rect screen, float scale, Color color) {
    int texW = 0, texH = 0;
    // Without a texture size nothing is drawn, as the grid's texture coordinates are in pixels and
    // need it to become 0..1.
    if (!pass.device.TextureSize(sprite.texture, texW, texH) || texW <= 0 || texH <= 0) return;
    const SliceGrid grid = BuildSliceGrid(screen, sprite.source, sprite.borders, scale);
    std::array<Vertex, SliceGrid::kVertices> vertices;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row by row, four to a row: the order the shared index list has to agree with.
            Vertex& v = vertices[r * 4 + c];
            v.position = {grid.x[c], grid.y[r]};
            v.color = color;
            v.uv = {grid.u[c] / texW, grid.v[r] / texH};
        }
    }
    const auto& indices = SliceGrid::Indices();
    pass.device.DrawTriangles(sprite.texture, vertices.data(), SliceGrid::kVertices, indices.data(),
                              SliceGrid::kIndices);
}

void UiRenderer::DrawText(const Pass& pass, const Text& text, Rect screen, Vec2 scale, Color color) {
    if (text.text.empty()) return;
    // Rasterised at the canvas's size only: a scale tween resizes the drawn texture
    // instead of asking the cache for a new size every frame.
    int pixelSize = static_cast<int>(std::lround(text.fontSize * pass.canvas.ScaleFactor()));
    // Tiny text rounds to nothing: font size 40 at a canvas scale of 0.01 is 0.4, so 0.
    if (pixelSize < 1) return;
    // A mirrored (negative) scale would otherwise give negative widths and heights; the text is
    // drawn unmirrored.
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);

    int lines = 0;
    float lineHeight = 0;
    // A first pass to size the block before placing it. Every line counts, even one with no image,
    // so blank lines keep their height, and all share the tallest line's height.
    ForEachLine(text.text, [&](std::string_view line) {
        ++lines;
        if (const TextImage* img = pass.text.Get(line, pixelSize, text.bold))
            lineHeight = std::max(lineHeight, float(img->height));
    });
    if (lineHeight <= 0) return;
    lineHeight *= sy;
    // A rim only round a light text, at least a pixel wide.
    const float light = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // Lightness is judged on the tinted colour, so a state tint that darkens the text enough also
    // drops its rim.
    const float rim = text.outline.a > 0 && light > 0.5f
                          ? std::max(1.0f, std::round(text.outlineWidth * pass.canvas.ScaleFactor() * sy))
                          : 0.0f;
    float block = lineHeight * lines;
    float y = screen.y;
    // A block taller than the rectangle spills evenly: 120 in 100 starts 10 above the top.
    if (text.verticalAlign == TextVerticalAlign::Middle) y += (screen.h - block) / 2;
    if (text.verticalAlign == TextVerticalAlign::Bottom) y += screen.h - block;

    ForEachLine(text.text, [&](std::string_view line) {
        if (const TextImage* img = pass.text.Get(line, pixelSize, text.bold)) {
            // The corner is rounded below, not the centre: an image 31 wide at x 10.4 starts at 10
            // with its centre at 25.5, keeping both edges on whole pixels.
            float w = img->width * sx, h = img->height * sy;
            float x = screen.x;
            if (text.align == TextAlign::Center) x += (screen.w - w) / 2;
            if (text.align == TextAlign::Right) x += screen.w - w;
            // Whole pixels keep unscaled text crisp.
            Vec2 center{std::round(x) + w / 2, std::round(y) + h / 2};
            const Rect source{0, 0, float(img->width), float(img->height)};
            if (rim > 0) {
                // The same glyphs, dark, a rim's width off each diagonal: four copies
                // close round every stroke.
                const Color dark = text.outline.WithAlpha(text.outline.a * color.a);
                // Drawn before the line itself so the glyphs land on top; the rim's alpha includes
                // the text's, so both fade together.
                for (const Vec2 d : {Vec2{-rim, -rim}, Vec2{rim, -rim}, Vec2{-rim, rim}, Vec2{rim, rim}})
                    pass.device.DrawSprite(img->texture, source, center + d, {w, h}, 0, dark);
            }
            pass.device.DrawSprite(img->texture, source, center, {w, h}, 0, color);
        }
        y += lineHeight;
    });
}

}  // namespace platform
