#pragma once
// Packs the painted art into a few large textures and hands out named sprites: a texture,
// the part of it to draw, and the size the image was painted at. Fewer textures means
// fewer texture switches while drawing a frame full of squares and balls.
//
// Usage: Add every image, then Build once the device exists. Images added later go into
// new pages at the next Build; sprites already built keep their place. The atlas keeps
// the device it was built on: release it (or destroy it) before the device goes.
//
// Painting the art takes most of a start-up, so a built atlas can be saved to a file
// once (Add, Pack, SaveBaked) and read back at start-up instead (LoadBaked, Build): the
// pages go to the device straight from the file, with the same sprites and pixels.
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
    // When Build sends the pages to the device.
    enum class Upload {
        AtBuild,
        // Each page the first time Find asks for one of its sprites: a start uploads only
        // what its first frame draws, and a run that draws nothing uploads nothing.
        OnFirstUse,
    };
    // Packs every image added since the last Build and uploads the pages. False when a
    // texture could not be made (at once, or later on first use); the sprites of that
    // page are then absent.
    bool Build(RenderDevice& device, Upload upload = Upload::AtBuild);
    // Packs every image added since the last Build into pages in memory, without a
    // device; Build does this itself. Packed pages wait for the next Build.
    void Pack();

    // Writes the packed pages that are not built yet and their sprites to one file. The
    // stamp (at most kMaxStampBytes) says what the file belongs to: LoadBaked takes it
    // only with the same stamp. False, with `error` set, when the file cannot be written
    // (an existing file is replaced whole or left as it was).
    bool SaveBaked(const std::string& path, std::string_view stamp, std::string& error) const;
    // Takes the pages and sprites of a file SaveBaked wrote, to be uploaded by the next
    // Build from a copy of the file's bytes read at once (the file may change or go
    // afterwards). Only into an atlas with nothing added, packed or built. False, with
    // `why` set and the atlas unchanged, for a file that is not a regular file, missing,
    // short, of another format or stamp, damaged (its digest), or whose table does not
    // fit its pages.
    bool LoadBaked(const std::string& path, std::string_view stamp, std::string& why);
    // Writes the digest of a baked file's bytes into its header, as SaveBaked does: for
    // tests and tools that change a file on purpose and want its other checks to judge it.
    static void SealBaked(void* file, size_t size);
    static constexpr size_t kMaxStampBytes = 255;
    // Destroys the textures; sprites are forgotten.
    void Release();

    // nullptr when there is no sprite of that name (or it is not built yet, or its page
    // could not be uploaded). Uploads the sprite's page if it waits for its first use.
    const Sprite* Find(std::string_view name) const;
    // Changes whenever sprites may have moved or gone (each Build and Release): a sprite
    // pointer kept from Find is good while the version is the same.
    uint64_t Version() const { return version_; }
    // Pages built, uploaded or waiting for their first use.
    int PageCount() const { return pageCount_; }
    int SpriteCount() const { return int(sprites_.size()); }
    // The names of the built sprites, sorted.
    std::vector<std::string> SpriteNames() const;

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
    // A sprite's place on its packed page, in pixels.
    struct PackedSprite {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        SliceBorders borders;
    };
    // A page packed and waiting for Build: its pixels are its own image's, or a loaded
    // file's, which `mapping` keeps in memory.
    struct PackedPage {
        int width = 0, height = 0;
        Image image;
        const uint32_t* pixels = nullptr;
        std::shared_ptr<const void> mapping;
        std::vector<PackedSprite> sprites;

        const uint32_t* Pixels() const { return pixels ? pixels : image.pixels.data(); }
    };
    // A built sprite; `waiting` is its page's index in waiting_ until the page is uploaded.
    struct Entry {
        Sprite sprite;
        int waiting = -1;
    };
    // A built page not uploaded yet, and the sprites on it.
    struct WaitingPage {
        PackedPage page;
        std::vector<Entry*> entries;
    };
    TextureId MakeTexture(const PackedPage& page, size_t sprites) const;
    void UploadWaiting(size_t index) const;

    int pageSize_;
    uint64_t version_ = 1;
    int padding_;
    RenderDevice* device_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<PackedPage> packed_;
    int pageCount_ = 0;
    // Find uploads waiting pages, so these change behind a const atlas.
    mutable std::vector<TextureId> pages_;
    mutable std::vector<WaitingPage> waiting_;
    mutable size_t waitingLeft_ = 0;
    mutable std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> sprites_;
};

}  // namespace platform
