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
// once (Add, Pack, SaveBaked) and read back at start-up instead (LoadBaked, Build). Only
// the file's index (sprites and pages) is read at load; each page's pixels are read and
// checked when the page goes to the device, with the same sprites and pixels as painted.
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
    // Paints the same art afresh into the atlas it is given (as Add would), for the pages
    // of a baked file found damaged when they are read.
    using Painter = std::function<void(SpriteAtlas&)>;
    // Takes the sprites and pages of a file SaveBaked wrote, reading only its index: each
    // page's pixels are read from the file (kept open) into memory of the atlas's own and
    // checked against the page's digest when the page goes to the device (at Build, or on
    // first use). A page found damaged then (changed or cut short since) is said in one
    // log line and its sprites come from `repaint` (absent without one): never other
    // pixels than the art's. Only into an atlas with nothing added, packed or built.
    // False, with `why` set and the atlas unchanged, for a file that is not a regular
    // file, missing, of another length than written, of another format or stamp, with a
    // damaged index (its digest), or whose table does not fit its pages.
    bool LoadBaked(const std::string& path, std::string_view stamp, std::string& why, Painter repaint = {});
    // Writes the digests of a baked file (its index's and every page's that lies inside
    // the file), as SaveBaked does: for tests and tools that change a file on purpose and
    // want its other checks to judge it.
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
    // An open baked file whose pages are read when needed (SpriteAtlasFile.cpp).
    struct BakedSource;
    // A page packed and waiting for Build: its pixels are its own image's, or those at
    // `offset` in a loaded file, with their digest.
    struct PackedPage {
        int width = 0, height = 0;
        Image image;
        std::shared_ptr<const BakedSource> source;
        uint64_t offset = 0, digest = 0;
        std::vector<PackedSprite> sprites;
    };
    // A page's pixels in memory: its image's, or read from its file into `memory`.
    struct PagePixels {
        const uint32_t* pixels = nullptr;
        std::shared_ptr<unsigned char[]> memory;
    };
    // A built sprite; `waiting` is its page's index in waiting_ until the page is uploaded.
    struct Entry {
        Sprite sprite;
        int waiting = -1;
    };
    using Placed = std::pair<const std::string, Entry>;
    // A built page not uploaded yet, and the sprites on it.
    struct WaitingPage {
        PackedPage page;
        std::vector<Placed*> entries;
    };
    // The art painted afresh for damaged pages: its pages (each uploaded when a sprite on
    // it is first needed) and where each sprite lies on them.
    struct Repainted {
        std::vector<PackedPage> pages;
        std::vector<TextureId> textures;
        std::vector<bool> tried;
        std::unordered_map<std::string, std::pair<size_t, PackedSprite>, NameHash, std::equal_to<>> sprites;
    };
    // False, with `why` set, for a file's page that cannot be read whole or is not what
    // its digest says.
    static bool PixelsOf(const PackedPage& page, PagePixels& out, std::string& why);
    TextureId MakeTexture(int width, int height, const uint32_t* pixels, size_t sprites) const;
    bool UploadWaiting(size_t index) const;
    bool Repaint(const std::vector<Placed*>& entries) const;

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
    Painter painter_;
    mutable std::unique_ptr<Repainted> repainted_;
};

}  // namespace platform
