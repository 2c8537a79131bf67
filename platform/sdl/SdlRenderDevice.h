#pragma once
// RenderDevice over an SDL_Renderer: a window's (accelerated or software) or the software
// renderer of a headless surface. Triangles go through SDL_RenderGeometry, except on the
// headless surface (below).
//
// Sprite batch: on an accelerated renderer, consecutive sprites of one texture (an atlas
// page) are gathered into one vertex buffer with their tints per vertex and drawn with
// one SDL_RenderGeometry, instead of a colour, an alpha and a copy call each. The batch is
// drawn when the texture changes and before anything else that draws or reads (triangles,
// clips, the end of the frame), so the order on screen is the order of the calls.
//
// Software blit: on the software renderer of a surface the device knows (headless), a
// sprite that is not turned is drawn by the device itself, straight into the surface's
// pixels (SpriteBlitter: the same pixels as SDL's copy, several times faster). It keeps a
// copy of every texture's pixels for that. SDL queues its own drawing, so the queue is run
// before the device writes pixels itself, which keeps the order of the calls on screen.
// Triangles of one colour are drawn by the device too, as SDL's software renderer draws
// them (whose triangles allocate on every call): a pair SDL takes for one axis-aligned
// rectangle (the parts of a sliced image) as the sprite SDL would copy for it, or SDL's
// filled rectangle when untextured; any other triangle with SDL's pixels, texels and blend.
// A refilled texture's pixels go to SDL only when SDL draws from it. Turned sprites,
// shaded triangles and the clear go through SDL.
#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/SlotTable.h"
#include "platform/sdl/SpriteBlitter.h"
#include "platform/sdl/WhiteStacks.h"

namespace platform {

class SdlRenderDevice : public RenderDevice {
public:
    // The renderer stays the caller's; it must outlive this device. softwareTarget: the
    // surface a software renderer draws into (ARGB8888), which the device may then write
    // sprites into itself; nullptr when unknown (a window's).
    explicit SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;

    TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels) override;
    bool UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    bool TextureSize(TextureId texture, int& w, int& h) const override;

    void BeginFrame(Color clear) override;
    void DrawSprite(TextureId texture, Rect sourcePx, Vec2 centerPx, Vec2 sizePx, float rotationDegrees,
                    Color tint) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void PushClip(Rect screenPx) override;
    void PopClip() override;
    void EndFrame() override;
    void Present() override;

    bool ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) override;
    bool SaveScreenshotPng(const std::string& path) override;

    SDL_Renderer* Renderer() const { return renderer_; }
    bool Batching() const { return batching_; }
    // On by default on accelerated renderers; benchmarks and tests may choose.
    void SetBatching(bool batching);
    // On by default when the device has a software target; tests and benchmarks may turn it
    // off to compare with SDL's own copies. Off (and ignored) without a software target.
    bool SoftwareBlit() const { return softwareBlit_; }
    void SetSoftwareBlit(bool on);
    // Sprites drawn, and pixels blended by the software blit, since the last call.
    struct SpriteCounts {
        long sprites = 0;
        long blendedPixels = 0;
    };
    SpriteCounts TakeSpriteCounts();

private:
    // A small source rectangle sampled once at a size it is drawn at (a ball): drawn from
    // here unscaled, the same pixels without sampling them again for every sprite.
    struct ScaledCopy {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        std::vector<SourceRow> rows;
    };
    struct SourceInfo {
        std::vector<SourceRow> rows;
        WhiteSource white;
        std::vector<ScaledCopy> copies;  // a few sizes at most
    };
    static constexpr uint64_t kNoKey = ~uint64_t(0);
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;  // ARGB8888, kept for the software blit only
        // SDL's copy is older than `pixels` (refilled while the device draws it itself).
        bool sdlStale = false;
        // The rows of each source rectangle drawn from it (keyed by x, y, w and h, 16 bits
        // each), and whether it is white, described on its first draw.
        std::unordered_map<uint64_t, SourceInfo> rows;
        // Once refilled: the one rectangle described (kNoKey: none), in place of `rows`.
        bool refilled = false;
        uint64_t oneKey = kNoKey;
        SourceInfo one;
    };
    void ApplyClip();
    // False when the software blit cannot draw this sprite (SDL then does).
    bool BlitSprite(Texture& t, Rect sourcePx, Vec2 centerPx, Vec2 sizePx, Color tint);
    bool BlitRect(Texture& t, SpriteBlit blit);
    // Draws the triangles [from, to) of the list (counted in indices, or in vertices when
    // there are none) through SDL.
    void SdlTriangles(Texture* t, const int* indices, int from, int to);
    // Draws the triangles at `at` and `at + 3` when they make an axis-aligned rectangle of
    // one colour (or draw nothing), as SDL would; false, drawing nothing, when they are
    // not one or they are to be drawn as two triangles of a texture.
    bool DrawQuad(Texture* t, const int* indices, int at);
    // Draws the triangle at `at` when it is of one colour, as SDL would (filled, or from
    // the texture); false, drawing nothing, when SDL must draw it.
    bool FillTriangle(Texture* t, const int* indices, int at);
    // Gives SDL the pixels of a texture refilled since it last drew from it.
    void SyncSdlTexture(Texture& t);
    // Runs what SDL has queued, before the device writes pixels itself.
    void RunSdlQueue();
    void FlushBatch();
    // Draws the white sprites kept for stacking (WhiteStacks) into the software target.
    void FlushWhite();
    void BatchSprite(Texture& t, Rect sourcePx, Vec2 centerPx, Vec2 sizePx, float rotationDegrees,
                     Color tint);

    SDL_Renderer* renderer_;
    SlotTable<Texture> textures_;
    std::vector<SDL_Vertex> vertices_;  // reused by every DrawTriangles
    std::vector<Rect> clips_;           // each already intersected with the one below
    std::vector<uint32_t> screenshot_;
    std::vector<uint32_t> converted_;  // a texture's pixels in the renderer's own format
    int maxTextureW_ = 0, maxTextureH_ = 0;
    bool software_ = false;
    bool batching_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Surface* softwareTarget_ = nullptr;
    bool softwareBlit_ = false;
    bool sdlQueued_ = false;  // SDL has drawing queued that is not in the target yet
    PixelRect clipPx_;        // the clip in whole pixels, for the software blit
    SpriteBlitter blitter_;
    WhiteStacks whiteStacks_;
    long sprites_ = 0;
    bool warnedPop_ = false;
    bool warnedGeometry_ = false;
};

}  // namespace platform
