#pragma once
// Packs the painted art into a few large textures and hands out named sprites: a texture,
// the part of it to draw, and the size the image was painted at. Fewer textures means
// fewer texture switches while drawing a frame full of squares and balls.
//
// Usage: Add every image, then Build once the device exists. Images added later go into
// new pages at the next Build; sprites already built keep their place. The atlas keeps
// the device it was built on: release it (or destroy it) before the device goes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace platform {

// The rims of a sprite drawn sliced (nine-slice), in painted pixels from each edge: the
// corners keep their size, the edges stretch along their length, the centre both ways.
// All zero: the sprite is drawn stretched as one image.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    TextureId texture;
    Rect source;  // pixels in the texture
    Vec2 sizePx;  // the painted size
    SliceBorders borders;
};

class SpriteAtlas {
public:
    // pageSize: side of one texture page; padding: transparent pixels kept around each
    // image so filtering never picks up a neighbour.
    explicit SpriteAtlas(int pageSize = 1024, int padding = 2);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // False, with a log line, for an empty image or a name already taken. An image with
    // borders is drawn sliced by the UI (borders beyond the image's middle are clamped).
    bool Add(std::string name, Image image, SliceBorders borders = {});
    // Packs and uploads every image added since the last Build. False when a texture
    // could not be made; the sprites of that page are then absent.
    bool Build(RenderDevice& device);
    // Destroys the textures; sprites are forgotten.
    void Release();

    // nullptr when there is no sprite of that name (or it is not built yet).
    const Sprite* Find(std::string_view name) const;
    // Changes whenever sprites may have moved or gone (each Build and Release): a sprite
    // pointer kept from Find is good while the version is the same.
    uint64_t Version() const { return version_; }
    int PageCount() const { return int(pages_.size()); }
    int SpriteCount() const { return int(sprites_.size()); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Pending {
        std::string name;
        Image image;
        SliceBorders borders;
    };

    int pageSize_;
    uint64_t version_ = 1;
    int padding_;
    RenderDevice* device_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<TextureId> pages_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
};

}  // namespace platform
