#include "platform/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/sdl/LateLibraries.h"

namespace platform {

namespace {
Uint8 ToByte(float v) {
    return Uint8(Clamp01(v) * 255.0f + 0.5f);
}
std::string SdlError() {
    return SDL_GetError();
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* softwareTarget) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureW_ = info.max_texture_width;
        maxTextureH_ = info.max_texture_height;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    batching_ = !software_;
    // The blit writes ARGB8888 words without locking: a surface of that format that needs
    // no lock (not RLE-coded), as the headless one is.
    if (software_ && softwareTarget && softwareTarget->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(softwareTarget))
        softwareTarget_ = softwareTarget;
    softwareBlit_ = softwareTarget_ != nullptr;
    clipPx_ = {0, 0, Width(), Height()};
    clips_.reserve(16);
    batchVertices_.reserve(4096);
    batchIndices_.reserve(6144);
}

SdlRenderDevice::~SdlRenderDevice() {
    textures_.ForEach([](Texture& t) { SDL_DestroyTexture(t.texture); });
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

TextureId SdlRenderDevice::CreateTexture(int w, int h, const uint32_t* rgbaPixels) {
    FlushWhite();  // the kept sprites point into the texture table
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0 || rgbaPixels == nullptr) {
        Log::Error("SdlRenderDevice: texture of " + size + " refused");
        return {};
    }
    // Zero means "no limit known" (the software renderer).
    if ((maxTextureW_ > 0 && w > maxTextureW_) || (maxTextureH_ > 0 && h > maxTextureH_)) {
        Log::Error("SdlRenderDevice: texture of " + size + " is larger than the renderer takes");
        return {};
    }
    // The software renderer blends fastest from textures in its target's own format (its
    // surfaces are ARGB8888): converted once here instead of per pixel in every copy.
    const Uint32 format = software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA8888;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error("SdlRenderDevice: cannot create a texture of " + size + ": " + SdlError());
        return {};
    }
    const void* upload = rgbaPixels;
    std::vector<uint32_t> kept;  // the pixels the software blit reads
    if (format != SDL_PIXELFORMAT_RGBA8888) {
        std::vector<uint32_t>& into = softwareTarget_ ? kept : converted_;
        into.resize(size_t(w) * size_t(h));
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA8888, rgbaPixels, w * 4, format, into.data(), w * 4);
        upload = into.data();
    }
    if (SDL_UpdateTexture(t, nullptr, upload, w * 4) != 0) {
        Log::Error("SdlRenderDevice: cannot fill a texture of " + size + ": " + SdlError());
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // SDL's software renderer makes a temporary surface for every filtered, scaled copy
    // (four allocations per sprite, and half the frame's time); nearest sampling keeps
    // its frames allocation-free. The art is painted near the size it is drawn at, so
    // the difference hardly shows.
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Texture made{t, w, h, std::move(kept), false, {}, false, kNoKey, {}};
    // Room for the rows of the tallest rectangle, should it be refilled: made now, with the
    // texture, and not when a warm frame refills it.
    if (softwareTarget_) made.one.rows.reserve(size_t(h));
    return textures_.Insert(std::move(made));
}

bool SdlRenderDevice::UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) {
    Texture* t = textures_.Get(texture);
    if (!t || !rgbaPixels) return false;
    // Sprites batched or kept from it are drawn first, with the pixels they were given with.
    FlushWhite();
    if (t->texture == batchTexture_) FlushBatch();
    if (softwareTarget_) {
        // The device's own copy, turned to ARGB8888 (each word's alpha byte moved from the
        // bottom to the top); SDL's copy is refilled only when SDL draws from it, as SDL's
        // refill of a texture allocates.
        const size_t n = size_t(t->w) * size_t(t->h);
        t->pixels.resize(n);  // the same size: no new memory
        for (size_t i = 0; i < n; ++i) t->pixels[i] = rgbaPixels[i] >> 8 | rgbaPixels[i] << 24;
        t->sdlStale = true;
    } else {
        const void* upload = rgbaPixels;
        if (software_) {
            converted_.resize(size_t(t->w) * size_t(t->h));
            SDL_ConvertPixels(t->w, t->h, SDL_PIXELFORMAT_RGBA8888, rgbaPixels, t->w * 4,
                              SDL_PIXELFORMAT_ARGB8888, converted_.data(), t->w * 4);
            upload = converted_.data();
        }
        // SDL runs what it has queued from this texture before the pixels change.
        if (SDL_UpdateTexture(t->texture, nullptr, upload, t->w * 4) != 0) {
            Log::Error("SdlRenderDevice: cannot refill a texture: " + SdlError());
            return false;
        }
    }
    // A refilled texture (a text's) is drawn from one rectangle at a time, whose size
    // changes with the text: it keeps that one rectangle's rows, described again when
    // drawn, instead of a table that would grow with every size it is drawn at.
    t->rows.clear();
    t->refilled = true;
    t->oneKey = kNoKey;
    return true;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    FlushWhite();
    if (const Texture* t = textures_.Get(texture); t && t->texture == batchTexture_) {
        FlushBatch();
        batchTexture_ = nullptr;
    }
    if (auto t = textures_.Remove(texture)) SDL_DestroyTexture(t->texture);
}

bool SdlRenderDevice::TextureSize(TextureId texture, int& w, int& h) const {
    const Texture* t = textures_.Get(texture);
    if (!t) return false;
    w = t->w;
    h = t->h;
    return true;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    FlushBatch();
    if (!clips_.empty()) {
        Log::Error("SdlRenderDevice: " + std::to_string(clips_.size()) +
                   " clip rectangles left pushed at frame end");
        clips_.clear();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipPx_ = {0, 0, Width(), Height()};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    sdlQueued_ = true;
    // Everything drawn after the clear blends; untextured triangles take this mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::SetBatching(bool batching) {
    FlushBatch();
    batching_ = batching;
}

void SdlRenderDevice::SetSoftwareBlit(bool on) {
    FlushWhite();
    softwareBlit_ = on && softwareTarget_ != nullptr;
}

SdlRenderDevice::SpriteCounts SdlRenderDevice::TakeSpriteCounts() {
    SpriteCounts counts{sprites_, blitter_.TakeBlendedPixels()};
    sprites_ = 0;
    return counts;
}

void SdlRenderDevice::SyncSdlTexture(Texture& t) {
    if (!t.sdlStale) return;
    t.sdlStale = false;
    if (SDL_UpdateTexture(t.texture, nullptr, t.pixels.data(), t.w * 4) != 0)
        Log::Error("SdlRenderDevice: cannot refill a texture: " + SdlError());
}

void SdlRenderDevice::RunSdlQueue() {
    if (!sdlQueued_) return;
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
}

void SdlRenderDevice::FlushWhite() {
    if (whiteStacks_.Empty()) return;
    const PixelView target{static_cast<uint32_t*>(softwareTarget_->pixels), softwareTarget_->w,
                           softwareTarget_->h, softwareTarget_->pitch / 4};
    whiteStacks_.Flush(target, blitter_);
}

void SdlRenderDevice::FlushBatch() {
    FlushWhite();
    if (batchVertices_.empty()) return;
    // Sprites drawn one by one leave their tint on the texture; the batch carries it per
    // vertex.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), int(batchVertices_.size()),
                       batchIndices_.data(), int(batchIndices_.size()));
    sdlQueued_ = true;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderDevice::BatchSprite(Texture& t, Rect src, Vec2 center, Vec2 size, float rotationDegrees,
                                  Color tint) {
    SyncSdlTexture(t);
    if (t.texture != batchTexture_) {
        FlushBatch();
        batchTexture_ = t.texture;
    }
    const float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
    float u0 = src.x / float(t.w), u1 = (src.x + src.w) / float(t.w);
    float v0 = src.y / float(t.h), v1 = (src.y + src.h) / float(t.h);
    if (size.x < 0) std::swap(u0, u1);
    if (size.y < 0) std::swap(v0, v1);
    // Clockwise on screen (y points down), as SDL_RenderCopyEx turns.
    const float a = rotationDegrees * kDegToRad;
    const float c = rotationDegrees == 0 ? 1.0f : std::cos(a), s = rotationDegrees == 0 ? 0.0f : std::sin(a);
    const SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    const int base = int(batchVertices_.size());
    const float corners[4][4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
    for (const auto& k : corners)
        batchVertices_.push_back(
            {{center.x + k[0] * c - k[1] * s, center.y + k[0] * s + k[1] * c}, colour, {k[2], k[3]}});
    for (int i : {0, 1, 2, 2, 3, 0}) batchIndices_.push_back(base + i);
}

void SdlRenderDevice::DrawSprite(TextureId texture, Rect src, Vec2 center, Vec2 size, float rotationDegrees,
                                 Color tint) {
    Texture* t = textures_.Get(texture);
    // What would be drawn at alpha 0 (after rounding to a byte) draws nothing: skip it.
    if (!t || ToByte(tint.a) == 0) return;
    ++sprites_;
    if (batching_) {
        BatchSprite(*t, src, center, size, rotationDegrees, tint);
        return;
    }
    if (softwareBlit_ && rotationDegrees == 0 && BlitSprite(*t, src, center, size, tint)) return;
    FlushWhite();
    SyncSdlTexture(*t);
    sdlQueued_ = true;
    SDL_SetTextureColorMod(t->texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t->texture, ToByte(tint.a));
    const SDL_Rect source{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
                          int(std::lround(src.h))};
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    const SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    const int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // The plain copy has the software renderer's fast path; the rotating one does not.
    if (rotationDegrees == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, t->texture, &source, &dst);
    else
        SDL_RenderCopyExF(renderer_, t->texture, &source, &dst, rotationDegrees, nullptr,
                          SDL_RendererFlip(flip));
}

bool SdlRenderDevice::BlitSprite(Texture& t, Rect src, Vec2 center, Vec2 size, Color tint) {
    if (t.pixels.empty()) return false;
    // The rectangles as SDL's copy takes them: the source rounded, the target's corner and
    // size cut to whole pixels (toward zero). Beyond a few million pixels, which nothing
    // drawn reaches, SDL keeps the sprite.
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    const float x = center.x - w * 0.5f, y = center.y - h * 0.5f;
    constexpr float kFar = 1 << 24;
    if (!(std::fabs(x) < kFar && std::fabs(y) < kFar && w < kFar && h < kFar)) return false;
    SpriteBlit blit;
    blit.source = {int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
                   int(std::lround(src.h))};
    blit.target = {int(x), int(y), int(w), int(h)};
    blit.mirrorX = size.x < 0;
    blit.mirrorY = size.y < 0;
    blit.r = ToByte(tint.r);
    blit.g = ToByte(tint.g);
    blit.b = ToByte(tint.b);
    blit.a = ToByte(tint.a);
    return BlitRect(t, blit);
}

bool SdlRenderDevice::BlitRect(Texture& t, SpriteBlit blit) {
    if (t.pixels.empty()) return false;
    const PixelView target{static_cast<uint32_t*>(softwareTarget_->pixels), softwareTarget_->w,
                           softwareTarget_->h, softwareTarget_->pitch / 4};
    const PixelView source{t.pixels.data(), t.w, t.h, t.w};
    const PixelRect& r = blit.source;
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > t.w || r.y + r.h > t.h || t.w > 0xffff ||
        t.h > 0xffff)
        return false;
    // Inside the texture, so each of the four fits in 16 bits.
    const uint64_t key = uint64_t(r.x) << 48 | uint64_t(r.y) << 32 | uint64_t(r.w) << 16 | uint64_t(r.h);
    SourceInfo* described = &t.one;
    if (t.refilled) {
        if (t.oneKey != key) {
            FlushWhite();  // kept sprites may point at the rows described before
            SpriteBlitter::DescribeRows(source, r, t.one.rows);  // in place: no new memory once warm
            t.one.white = DescribeWhite(source, r);
            t.oneKey = key;
        }
    } else {
        auto [entry, added] = t.rows.try_emplace(key);
        described = &entry->second;
        if (added) {
            SpriteBlitter::DescribeRows(source, r, described->rows);
            described->white = DescribeWhite(source, r);
        }
    }
    SourceInfo& info = *described;
    // A small sprite drawn scaled, as balls are by the hundred, is drawn from its copy at
    // that size. Kept for a few sizes of small sprites only: a flash grows through dozens.
    constexpr int kCopiedPixels = 24 * 24;
    constexpr size_t kCopiedSizes = 4;
    const SourceRow* rows = info.rows.data();
    PixelView drawnFrom = source;
    const PixelRect& to = blit.target;
    if (!t.refilled && !blit.mirrorX && !blit.mirrorY && to.w * to.h <= kCopiedPixels &&
        (to.w != r.w || to.h != r.h)) {
        auto copy = std::find_if(info.copies.begin(), info.copies.end(),
                                 [&](const ScaledCopy& c) { return c.w == to.w && c.h == to.h; });
        if (copy == info.copies.end() && info.copies.size() < kCopiedSizes) {
            ScaledCopy& made = info.copies.emplace_back();
            made.w = to.w;
            made.h = to.h;
            made.pixels.resize(size_t(to.w) * size_t(to.h));
            SpriteBlitter::Sample(source, r, to.w, to.h, made.pixels.data());
            SpriteBlitter::DescribeRows({made.pixels.data(), to.w, to.h, to.w}, {0, 0, to.w, to.h},
                                        made.rows);
            copy = info.copies.end() - 1;
        }
        if (copy != info.copies.end()) {
            drawnFrom = {copy->pixels.data(), copy->w, copy->h, copy->w};
            rows = copy->rows.data();
            blit.source = {0, 0, copy->w, copy->h};
        }
    }
    RunSdlQueue();
    // White over white is kept to be drawn in stacks, with the white drawn after it.
    if (info.white.white && blit.r == 255 && blit.g == 255 && blit.b == 255 && !blit.mirrorX &&
        !blit.mirrorY) {
        whiteStacks_.Add(drawnFrom, rows, blit, clipPx_);
        return true;
    }
    FlushWhite();
    return blitter_.Draw(target, clipPx_, drawnFrom, blit, rows);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    FlushBatch();
    Texture* t = nullptr;
    if (texture.Valid()) {
        t = textures_.Get(texture);
        if (!t) return;
    }
    if (!TriangleIndicesValid(vertexCount, indices, indexCount) || (vertexCount > 0 && !vertices)) {
        if (!warnedGeometry_) Log::Error("SdlRenderDevice: triangles with a bad index list refused");
        warnedGeometry_ = true;
        return;
    }
    if (vertexCount == 0) return;
    vertices_.resize(size_t(vertexCount));  // grows once, then reuses its capacity
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_[size_t(i)] = {{v.position.x, v.position.y},
                                {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                {v.uv.x, v.uv.y}};
    }
    const int count = indices ? indexCount : vertexCount;
    if (!softwareBlit_ || (t && t->pixels.empty())) {
        SdlTriangles(t, indices, 0, count);
        return;
    }
    // SDL's software renderer draws none of a textured list with a coordinate outside the
    // texture.
    if (t)
        for (const SDL_Vertex& v : vertices_)
            if (!(v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1))
                return;
    // Rectangles drawn by the device, the triangles between them by SDL, in their order.
    int sdlFrom = -1;
    for (int at = 0; at < count;) {
        if (at + 6 <= count && DrawQuad(t, indices, at)) {
            if (sdlFrom >= 0) {
                // Drawn after what SDL has queued: SDL's part is queued first.
                SdlTriangles(t, indices, sdlFrom, at);
                sdlFrom = -1;
            }
            at += 6;
            continue;
        }
        if (FillTriangle(t, indices, at)) {
            if (sdlFrom >= 0) {
                SdlTriangles(t, indices, sdlFrom, at);
                sdlFrom = -1;
            }
            at += 3;
            continue;
        }
        if (sdlFrom < 0) sdlFrom = at;
        at += 3;
    }
    if (sdlFrom >= 0) SdlTriangles(t, indices, sdlFrom, count);
}

void SdlRenderDevice::SdlTriangles(Texture* t, const int* indices, int from, int to) {
    FlushWhite();
    SDL_Texture* texture = t ? t->texture : nullptr;
    if (t) {
        SyncSdlTexture(*t);
        // Sprites leave their tint on the texture; triangles carry theirs per vertex.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (indices)
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices + from,
                           to - from);
    else
        SDL_RenderGeometry(renderer_, texture, vertices_.data() + from, to - from, nullptr, 0);
    sdlQueued_ = true;
}

bool SdlRenderDevice::FillTriangle(Texture* t, const int* indices, int at) {
    const SDL_Vertex* v[3];
    for (int i = 0; i < 3; ++i) v[i] = &vertices_[size_t(indices ? indices[at + i] : at + i)];
    const SDL_Color c = v[0]->color;
    for (const SDL_Vertex* p : v)
        if (p->color.r != c.r || p->color.g != c.g || p->color.b != c.b || p->color.a != c.a)
            return false;  // shaded from corner to corner: SDL's
    if (t && (t->pixels.empty() || t->w > 0xffff || t->h > 0xffff)) return false;
    // SDL's corners: the positions cut to whole pixels (toward zero), and the texture's
    // coordinates times its size, cut the same way. Beyond a few million pixels, which
    // nothing drawn reaches, SDL keeps the triangle.
    int corners[6], texels[6];
    for (int i = 0; i < 3; ++i) {
        constexpr float kFar = 1 << 24;
        const SDL_Vertex& p = *v[i];
        if (!(std::fabs(p.position.x) < kFar && std::fabs(p.position.y) < kFar)) return false;
        corners[2 * i] = int(p.position.x);
        corners[2 * i + 1] = int(p.position.y);
        if (t) {
            const float u = p.tex_coord.x * float(t->w), w = p.tex_coord.y * float(t->h);
            if (!(std::fabs(u) < kFar && std::fabs(w) < kFar)) return false;
            texels[2 * i] = int(u);
            texels[2 * i + 1] = int(w);
        }
    }
    if (c.a == 0) return true;
    RunSdlQueue();
    FlushWhite();
    const PixelView target{static_cast<uint32_t*>(softwareTarget_->pixels), softwareTarget_->w,
                           softwareTarget_->h, softwareTarget_->pitch / 4};
    if (t)
        blitter_.BlitTriangle(target, clipPx_, {t->pixels.data(), t->w, t->h, t->w}, corners, texels, c.r,
                              c.g, c.b, c.a);
    else
        blitter_.FillTriangle(target, clipPx_, corners,
                              uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    return true;
}

bool SdlRenderDevice::DrawQuad(Texture* t, const int* indices, int at) {
    const SDL_Vertex* v[6];
    for (int i = 0; i < 6; ++i) v[i] = &vertices_[size_t(indices ? indices[at + i] : at + i)];
    // Two columns and two rows of corners, one colour, and where a texture is drawn its
    // coordinates the same down each column and along each row.
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const SDL_Vertex* p : v) {
        x0 = std::min(x0, p->position.x);
        x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y);
        y1 = std::max(y1, p->position.y);
    }
    if (!(x1 > x0 && y1 > y0)) return true;  // all on one line: nothing to draw
    const SDL_Color c = v[0]->color;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    int corners[2] = {0, 0};  // the corners each triangle takes, a bit each
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& p = *v[i];
        const bool right = p.position.x == x1, bottom = p.position.y == y1;
        if ((!right && p.position.x != x0) || (!bottom && p.position.y != y0)) return false;
        if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
        (right ? u1 : u0) = p.tex_coord.x;
        (bottom ? v1 : v0) = p.tex_coord.y;
        corners[i / 3] |= 1 << ((bottom ? 2 : 0) + (right ? 1 : 0));
    }
    for (const SDL_Vertex* p : v)
        if (p->tex_coord.x != (p->position.x == x1 ? u1 : u0) ||
            p->tex_coord.y != (p->position.y == y1 ? v1 : v0))
            return false;
    // Each triangle three corners, the ones they miss opposite: together the rectangle.
    const int missingA = 15 & ~corners[0], missingB = 15 & ~corners[1];
    if (std::popcount(unsigned(missingA)) != 1 || std::popcount(unsigned(missingB)) != 1) return false;
    if ((missingA | missingB) != 0b1001 && (missingA | missingB) != 0b0110) return false;
    // SDL draws them as one rectangle (a copy, or a filled rectangle) when they share the
    // top left and the bottom right corner by index, and as two triangles otherwise.
    bool asCopy = indices && (missingA | missingB) == 0b0110;
    for (int i = 0; i < 3 && asCopy; ++i) {
        const SDL_Vertex& p = *v[i];
        if ((p.position.x == x0) != (p.position.y == y0)) continue;  // not on that diagonal
        asCopy = std::find(indices + at + 3, indices + at + 6, indices[at + i]) != indices + at + 6;
    }
    if (c.a == 0) return true;
    if (!t && asCopy) {
        // SDL's own filled rectangle, which is what its triangles make of it.
        FlushWhite();
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer_, &r);
        sdlQueued_ = true;
        return true;
    }
    if (!t) {
        // Two triangles of one colour: each fills the pixels SDL's would (its corners cut
        // to whole pixels), blended as SDL blends them.
        RunSdlQueue();
        FlushWhite();
        const PixelView target{static_cast<uint32_t*>(softwareTarget_->pixels), softwareTarget_->w,
                               softwareTarget_->h, softwareTarget_->pitch / 4};
        const int left = int(x0), top = int(y0);
        blitter_.FillRect(target, clipPx_, {left, top, int(x1) - left, int(y1) - top},
                          uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        return true;
    }
    if (!asCopy) return false;
    // The source rectangle as SDL takes it from the coordinates (cut to whole pixels), the
    // target as its copy does; a mirrored one is left to SDL.
    SpriteBlit blit;
    const int sx = int(u0 * float(t->w)), sy = int(v0 * float(t->h));
    blit.source = {sx, sy, int(u1 * float(t->w) - float(sx)), int(v1 * float(t->h) - float(sy))};
    blit.target = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    if (blit.source.w <= 0 || blit.source.h <= 0) return false;
    blit.r = c.r;
    blit.g = c.g;
    blit.b = c.b;
    blit.a = c.a;
    return BlitRect(*t, blit);
}

void SdlRenderDevice::PushClip(Rect screenPx) {
    const Rect whole{0, 0, float(Width()), float(Height())};
    const Rect below = clips_.empty() ? whole : clips_.back();
    clips_.push_back(IntersectRects(below, screenPx));
    ApplyClip();
}

void SdlRenderDevice::PopClip() {
    if (clips_.empty()) {
        if (!warnedPop_) Log::Error("SdlRenderDevice: PopClip without a PushClip");
        warnedPop_ = true;
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderDevice::ApplyClip() {
    FlushBatch();  // drawn under the clip they were given in
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipPx_ = {0, 0, Width(), Height()};
        return;
    }
    const Rect& c = clips_.back();
    // Whole pixels: a pixel is drawn when its centre is inside the clip.
    const int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
    const int x1 = int(std::lround(c.x + c.w)), y1 = int(std::lround(c.y + c.h));
    if (x1 <= x0 || y1 <= y0) {
        // SDL takes an empty rectangle as "no clipping"; a one-pixel clip outside the
        // target draws nothing instead.
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
        clipPx_ = {};
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    clipPx_ = {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderDevice::EndFrame() {
    FlushBatch();
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
}

void SdlRenderDevice::Present() {
    FlushBatch();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) {
    FlushBatch();
    w = Width();
    h = Height();
    if (w <= 0 || h <= 0) return false;
    rgba.resize(size_t(w) * size_t(h));
    // The clip rectangle would limit the read on some renderers.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, rgba.data(), w * 4);
    ApplyClip();
    if (result != 0) {
        Log::Error("SdlRenderDevice: cannot read the frame's pixels: " + SdlError());
        return false;
    }
    return true;
}

bool SdlRenderDevice::SaveScreenshotPng(const std::string& path) {
    if (path.empty()) {
        Log::Error("SdlRenderDevice: screenshot without a file name");
        return false;
    }
    const ImageLibrary* images = ImageFiles();
    if (!images) return false;
    int w = 0, h = 0;
    if (!ReadPixels(screenshot_, w, h)) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(screenshot_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::Error("SdlRenderDevice: cannot wrap the screenshot: " + SdlError());
        return false;
    }
    const bool ok = images->SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("SdlRenderDevice: cannot write the screenshot " + path + ": " + SdlError());
    return ok;
}

}  // namespace platform
