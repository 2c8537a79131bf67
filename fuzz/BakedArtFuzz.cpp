// The baked art file (volley.atlas), damaged in the ways a disk or a copy damages it:
// bytes changed, the file cut short or grown. The input is a list of edits to the file the
// game bakes, so that the fuzzer reaches deep into a file of the right shape:
//   byte 0        bit 0: cut the file to the length in bytes 1..4 (little end first)
//                 bit 1: write the digest anew after the edits, as a forger would
//   then          edits of 5 bytes each: a 32-bit offset (modulo the length) and a byte
//                 to exclusive-or there
// Property: a file with its digests as damaged is refused, or every sprite it gives has
// the pixels, size and borders of the painted art, or, when its page was found damaged as
// it went to the device, those the painter of damaged pages gives it, or is absent when
// that painter lacks it (the painter here paints a few of the art's sprites from their
// pixels: painting the whole art for every damaged input is too slow);
// a file sealed anew after the damage is refused or gives sprites that lie inside their
// pages. Never a crash.
#include <map>

#include "FuzzSupport.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/GameArt.h"

namespace {

using platform::Sprite;
using platform::SpriteAtlas;
using platform::TextureId;

constexpr const char* kStamp = "fuzz stamp";

// A device that keeps a copy of every page uploaded to it.
class PageDevice : public platform::NullRenderDevice {
public:
    TextureId CreateTexture(int w, int h, const uint32_t* rgba) override {
        const TextureId id = NullRenderDevice::CreateTexture(w, h, rgba);
        if (id.Valid()) pages[id.index] = {w, std::vector<uint32_t>(rgba, rgba + size_t(w) * size_t(h))};
        return id;
    }
    struct Page {
        int w = 0;
        std::vector<uint32_t> pixels;
    };
    std::map<uint32_t, Page> pages;
};

struct Look {
    platform::Vec2 size;
    platform::SliceBorders borders;
    std::vector<uint32_t> pixels;
};

Look LookOf(const PageDevice& device, const Sprite& sprite) {
    const PageDevice::Page& page = device.pages.at(sprite.texture.index);
    Look look{sprite.sizePx, sprite.borders, {}};
    const int x0 = int(sprite.source.x), y0 = int(sprite.source.y);
    for (int y = y0; y < y0 + int(sprite.source.h); ++y)
        for (int x = x0; x < x0 + int(sprite.source.w); ++x)
            look.pixels.push_back(page.pixels[size_t(y) * size_t(page.w) + size_t(x)]);
    return look;
}

bool Same(const Look& a, const Look& b) {
    return a.size.x == b.size.x && a.size.y == b.size.y && a.borders.left == b.borders.left &&
           a.borders.right == b.borders.right && a.borders.top == b.borders.top &&
           a.borders.bottom == b.borders.bottom && a.pixels == b.pixels;
}

struct Painted {
    std::string baked;                  // the file's bytes
    std::map<std::string, Look> looks;  // every sprite as painted
    // A few of the sprites, as the painter of damaged pages paints them, and how they look
    // painted so.
    std::vector<std::pair<std::string, platform::Image>> few;
    std::map<std::string, Look> fewLooks;

    void PaintFew(SpriteAtlas& atlas) const {
        for (const auto& [name, image] : few) atlas.Add(name, image, looks.at(name).borders);
    }
};

const Painted& PaintOnce() {
    static const Painted painted = [] {
        Painted p;
        const auto file = std::filesystem::temp_directory_path() /
                          ("volley-fuzz-art-" + std::to_string(getpid()) + ".atlas");
        {
            SpriteAtlas atlas;
            GameArt::Paint(atlas);
            atlas.Pack();
            std::string error;
            FUZZ_CHECK(atlas.SaveBaked(file.string(), kStamp, error));
        }
        std::ifstream in(file, std::ios::binary);
        p.baked.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(file);
        PageDevice device;
        SpriteAtlas atlas;
        GameArt::Paint(atlas);
        FUZZ_CHECK(atlas.Build(device));
        for (const std::string& name : atlas.SpriteNames()) p.looks[name] = LookOf(device, *atlas.Find(name));
        atlas.Release();
        // Every seventh, with borders or not, whatever page it is on.
        size_t i = 0;
        for (const auto& [name, look] : p.looks) {
            if (i++ % 7) continue;
            platform::Image image(int(look.size.x), int(look.size.y));
            image.pixels = look.pixels;
            p.few.emplace_back(name, std::move(image));
        }
        SpriteAtlas fewAtlas;
        p.PaintFew(fewAtlas);
        FUZZ_CHECK(fewAtlas.Build(device));
        for (const std::string& name : fewAtlas.SpriteNames())
            p.fewLooks[name] = LookOf(device, *fewAtlas.Find(name));
        fewAtlas.Release();
        return p;
    }();
    return painted;
}

uint32_t Word(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const Painted& painted = PaintOnce();
    if (size < 5) return 0;
    std::string bytes = painted.baked;
    const bool cut = data[0] & 1, seal = data[0] & 2;
    if (cut) bytes.resize(std::min<size_t>(Word(data + 1), bytes.size() + 4096), '\0');
    for (size_t at = 5; at + 5 <= size && !bytes.empty(); at += 5)
        bytes[Word(data + at) % bytes.size()] ^= char(data[at + 4]);
    if (seal) SpriteAtlas::SealBaked(bytes.data(), bytes.size());
    const bool unchanged = bytes == painted.baked;

    const auto file = fuzz::FreshFolder() / "volley.atlas";
    fuzz::WriteFile(file, bytes);
    PageDevice device;
    SpriteAtlas atlas;
    std::string why;
    const bool loaded = atlas.LoadBaked(file.string(), kStamp, why,
                                        [&painted](SpriteAtlas& fresh) { painted.PaintFew(fresh); });
    FUZZ_CHECK(loaded || !why.empty());
    if (unchanged) FUZZ_CHECK(loaded);
    if (!loaded) return 0;  // the game paints the art, as without a file
    const bool whole = atlas.Build(device);
    if (unchanged) FUZZ_CHECK(whole);
    int absent = 0;
    for (const std::string& name : atlas.SpriteNames()) {
        const Sprite* sprite = atlas.Find(name);
        if (!sprite) {
            ++absent;
            continue;
        }
        int w = 0, h = 0;
        FUZZ_CHECK(device.TextureSize(sprite->texture, w, h));
        FUZZ_CHECK(sprite->source.x >= 0 && sprite->source.y >= 0 &&
                   sprite->source.x + sprite->source.w <= w && sprite->source.y + sprite->source.h <= h);
        if (seal) continue;  // a forged digest may carry any pixels; their place is what counts
        const auto was = painted.looks.find(name);
        FUZZ_CHECK(was != painted.looks.end());
        const Look look = LookOf(device, *sprite);
        const auto repainted = painted.fewLooks.find(name);
        FUZZ_CHECK(Same(look, was->second) ||
                   (repainted != painted.fewLooks.end() && Same(look, repainted->second)));
    }
    FUZZ_CHECK(whole == (absent == 0));
    if (!seal) FUZZ_CHECK(atlas.SpriteCount() == int(painted.looks.size()));
    atlas.Release();
    return 0;
}
