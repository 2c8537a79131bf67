/*
 * Checks that an atlas saved to a file and loaded again gives the same sprites and pixels as one
 * painted and built directly, and that a bad file is refused with the right reason. Bake packs and
 * saves a fixed sample; a test then changes the file, calls LoadBaked, and Build sends the pages
 * to a RecordingDevice whose copies are compared. Damage comes at two moments: before LoadBaked,
 * where the index must be refused, and between LoadBaked and Build, where single pages must be. A
 * device is declared before its atlas because the atlas gives its pages back when it is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestDevices.h"
#include "platform/foundation/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {
namespace {

using testing::RecordingDevice;
namespace fs = std::filesystem;

// The stamp is written into the file and must match on loading. Its length also decides where the
// tables begin, see PagesAt.
constexpr std::string_view kStamp = "build 7";

// Makes an image whose pixels tell where they belong: red is the id, green the column, blue the
// row. A sprite that is swapped, shifted or turned cannot compare equal. Pixels whose x + y
// divides by 3 are transparent, which gives the edge bleeding something to fill. Sides must stay
// at 256 or less, or the coordinates wrap in their bytes.
Image Marked(int id, int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = PackRgba(uint8_t(id), uint8_t(x), uint8_t(y), (x + y) % 3 ? 255 : 0);
    return img;
}

// Several shared pages, a page of its own, borders, and transparent pixels to bleed.
void AddSample(SpriteAtlas& atlas) {
    // Widths run from 6 to 28 and heights from 5 to 33; image 1, for example, is 13 by 10. Every
    // fourth image has four different borders, so mixed-up sides would show.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(atlas.Add("img" + std::to_string(i), Marked(i, 6 + (i * 7) % 23, 5 + (i * 5) % 29),
                              i % 4 ? SliceBorders{} : SliceBorders{1, 2, 3, 2.5f}));
    // At 150 pixels it is wider than the 128-pixel pages that the tests use, so it cannot share
    // one.
    ASSERT_TRUE(atlas.Add("wide", Marked(99, 150, 12)));
}

// Owns one path in the temporary folder and removes what is there at the end. Removing a path that
// is already gone is no error, so a test may delete the file early.
struct BakedFile {
    // The name differs between processes but not between objects, so only one BakedFile may be in
    // use at a time.
    fs::path path = fs::temp_directory_path() / ("volley-atlas-" + std::to_string(::getpid()) + ".bin");
    ~BakedFile() { fs::remove(path); }

    std::vector<char> Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::vector<char>& bytes) const {
        // Truncating rewrites the same file rather than making another, so an atlas that has it
        // open sees the change. The temporary stream is closed when the statement ends.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
};

// Page size, padding and sample must match those of the painted atlases, since the tests compare
// the two page by page. A failed ASSERT returns from here only, not from the test.
void Bake(const BakedFile& file) {
    SpriteAtlas atlas(128, 2);
    AddSample(atlas);
    // Pack and not Build: saving needs the pages in memory, and Build hands them to the device.
    atlas.Pack();
    std::string error;
    ASSERT_TRUE(atlas.SaveBaked(file.path.string(), kStamp, error)) << error;
}

TEST(SpriteAtlasFile, LoadedAtlasHasTheSpritesAndPixelsOfABuiltOne) {
    BakedFile file;
    Bake(file);

    RecordingDevice paintedDevice, loadedDevice;
    SpriteAtlas painted(128, 2), loaded(128, 2);
    AddSample(painted);
    ASSERT_TRUE(painted.Build(paintedDevice));
    std::string why;
    ASSERT_TRUE(loaded.LoadBaked(file.path.string(), kStamp, why)) << why;
    // The file may go once loaded: Build reads the file it opened, not the path.
    fs::remove(file.path);
    ASSERT_TRUE(loaded.Build(loadedDevice));

    EXPECT_EQ(loaded.PageCount(), painted.PageCount());
    // Comparing the names first makes the two Find calls below safe to dereference.
    ASSERT_EQ(loaded.SpriteNames(), painted.SpriteNames());
    for (const std::string& name : painted.SpriteNames()) {
        const Sprite& a = *painted.Find(name);
        const Sprite& b = *loaded.Find(name);
        EXPECT_EQ(b.source, a.source) << name;
        EXPECT_EQ(b.sizePx, a.sizePx) << name;
        EXPECT_EQ(b.borders.left, a.borders.left) << name;
        EXPECT_EQ(b.borders.bottom, a.borders.bottom) << name;
        EXPECT_EQ(b.borders.right, a.borders.right) << name;
        EXPECT_EQ(b.borders.top, a.borders.top) << name;
    }
    // Whole pages, bled padding and all, in the same order.
    ASSERT_EQ(loadedDevice.uploads.size(), paintedDevice.uploads.size());
    // Uploads are ordered by slot index, so walking both maps in step pairs the pages in the order
    // they were created. The size check above keeps b from running past its end.
    for (auto a = paintedDevice.uploads.begin(), b = loadedDevice.uploads.begin();
         a != paintedDevice.uploads.end(); ++a, ++b) {
        EXPECT_EQ(b->second.w, a->second.w);
        EXPECT_EQ(b->second.h, a->second.h);
        EXPECT_TRUE(b->second.pixels == a->second.pixels) << "page " << a->first;
    }
}

// The 1024 given to the atlas is a limit, not the size of the texture that reaches the device.
TEST(SpriteAtlasFile, APageIsOnlyAsLargeAsItsSpritesReach) {
    RecordingDevice device;
    SpriteAtlas atlas(1024, 2);
    atlas.Add("a", Marked(1, 10, 20));
    atlas.Add("b", Marked(2, 30, 8));
    ASSERT_TRUE(atlas.Build(device));
    int w = 0, h = 0;
    ASSERT_TRUE(device.TextureSize(atlas.Find("a")->texture, w, h));
    // Padding of 2 on both sides makes the sprites 10 + 4 = 14 and 30 + 4 = 34 wide, side by side
    // 48. The taller one sets the height, 20 + 4 = 24.
    EXPECT_EQ(w, 14 + 34);
    EXPECT_EQ(h, 24);
}

// Where the file keeps what the damaged cases below change (the layout SpriteAtlasFile.cpp
// describes).
constexpr size_t kVersionAt = 8, kPageCountAt = 16, kNamesBytesAt = 24, kFileBytesAt = 32, kHeaderBytes = 48;
// Sizes of one page entry and one sprite entry. The tables follow each other without a gap, so a
// wrong size here would shift every later offset.
constexpr size_t kPageRecordBytes = 24, kSpriteRecordBytes = 44;
// The page table follows the header and the stamp: 48 + 7 = byte 55.
size_t PagesAt() {
    return kHeaderBytes + kStamp.size();
}

// Copies byte by byte because the tables start at an odd offset, where a plain cast and store
// would be misaligned. Nothing checks the range: the value must lie wholly inside the bytes.
template <typename T>
void Put(std::vector<char>& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
// The type has to be named by the caller, and its size must be that of the field in the file.
template <typename T>
T Get(const std::vector<char>& bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}
// Reads the page count from the bytes themselves, so it must be called before a case changes that
// count. The sample's 3 pages give 55 + 3 * 24 = 127.
size_t SpritesAt(const std::vector<char>& bytes) {
    return PagesAt() + Get<uint32_t>(bytes, kPageCountAt) * kPageRecordBytes;
}

TEST(SpriteAtlasFile, RefusesAFileThatIsMissingDamagedOrNotItsOwn) {
    // One way to spoil the file, with the words that the refusal must contain and, where needed,
    // another stamp to ask for.
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        const char* reason;  // a part of the refusal's words
        std::string_view stamp = kStamp;
        // The digest is made anew after the damage, so that the checks behind it judge
        // the file; without, the digest alone refuses it.
        bool reseal = true;
    };
    // Offsets inside the records, as the cases use them: a page has its width at 0, its pixels'
    // place at 8 and its digest at 16; a sprite has its page at 0, its left edge at 4, its height
    // at 16, borders from 20 and its name's place at 36 and 40. The names follow the 31 sprites,
    // at 127 + 31 * 44 = 1491.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"cut inside the header", [](auto& b) { b.resize(20); }, "too short"},
        {"cut inside the tables", [](auto& b) { b.resize(PagesAt() + 10); }, "bytes, not the"},
        {"cut inside the pixels", [](auto& b) { b.resize(b.size() - 100); }, "bytes, not the"},
        {"one byte longer", [](auto& b) { b.push_back(0); }, "bytes, not the"},
        {"another kind of file", [](auto& b) { b[0] = 'P'; }, "not a baked atlas"},
        {"another format version", [](auto& b) { Put<uint32_t>(b, kVersionAt, 9); }, "format version 9"},
        {"a bit of a page width", [](auto& b) { b[PagesAt()] ^= 8; }, "digest", kStamp, false},
        {"a bit of a name", [](auto& b) { b[SpritesAt(b) + 31 * kSpriteRecordBytes] ^= 1; }, "digest", kStamp,
         false},
        {"a bit of a page's digest", [](auto& b) { b[PagesAt() + 16] ^= 2; }, "digest", kStamp, false},
        {"a bit of the digest", [](auto& b) { b[kFileBytesAt + 8] ^= 1; }, "digest", kStamp, false},
        {"another build", [](auto&) {}, "another build", "build 8"},
        {"a shorter stamp", [](auto&) {}, "another build", "build"},
        {"tables beyond the end", [](auto& b) { Put<uint32_t>(b, kNamesBytesAt, uint32_t(b.size())); },
         "ends inside its tables"},
        {"a page count beyond any atlas", [](auto& b) { Put<uint32_t>(b, kPageCountAt, 1u << 30); },
         "larger than any"},
        {"a page of no pixels", [](auto& b) { Put<uint32_t>(b, PagesAt(), 0); }, "page 0 of 0x"},
        {"pixels past the end", [](auto& b) { Put<uint64_t>(b, PagesAt() + 8, uint64_t(b.size()) - 64); },
         "outside the file"},
        {"pixels over the tables", [](auto& b) { Put<uint64_t>(b, PagesAt() + 8, 0); }, "outside the file"},
        {"pixels off their alignment",
         [](auto& b) { Put<uint64_t>(b, PagesAt() + 8, Get<uint64_t>(b, PagesAt() + 8) + 4); },
         "outside the file"},
        {"a sprite on a page that is not there", [](auto& b) { Put<uint32_t>(b, SpritesAt(b), 99); },
         "on a page it lacks"},
        {"a sprite past its page's right edge",
         [](auto& b) { Put<uint32_t>(b, SpritesAt(b) + 4, 0xfffffff0u); }, "outside its page"},
        {"a sprite of no height", [](auto& b) { Put<uint32_t>(b, SpritesAt(b) + 16, 0); },
         "outside its page"},
        {"a border beyond the middle", [](auto& b) { Put<float>(b, SpritesAt(b) + 20, 1e6f); },
         "beyond its middle"},
        {"a border that is no number", [](auto& b) { Put<float>(b, SpritesAt(b) + 28, std::nanf("")); },
         "beyond its middle"},
        {"a name outside the names", [](auto& b) { Put<uint32_t>(b, SpritesAt(b) + 36, 1u << 20); },
         "outside its names"},
        {"two sprites of one name",
         [](auto& b) {
             // Both fields that locate the name are copied, so the second record points at exactly
             // the first one's text.
             const size_t second = SpritesAt(b) + kSpriteRecordBytes;
             Put<uint32_t>(b, second + 36, Get<uint32_t>(b, SpritesAt(b) + 36));
             Put<uint32_t>(b, second + 40, Get<uint32_t>(b, SpritesAt(b) + 40));
         },
         "names two sprites"},
        {"a declared size that is not its own",
         [](auto& b) { Put<uint64_t>(b, kFileBytesAt, Get<uint64_t>(b, kFileBytesAt) + 64); },
         "bytes, not the"},
    };
    BakedFile file;
    Bake(file);
    const std::vector<char> good = file.Bytes();
    for (const Case& c : cases) {
        // Each case starts from the undamaged bytes, so the damage of one does not carry over to
        // the next.
        std::vector<char> bytes = good;
        c.damage(bytes);
        // Also reached with no bytes at all and with 20, so sealing has to cope with a buffer
        // shorter than the header.
        if (c.reseal) SpriteAtlas::SealBaked(bytes.data(), bytes.size());
        file.Write(bytes);
        RecordingDevice device;  // declared first: the atlas hands its pages back to it
        SpriteAtlas atlas(128, 2);
        std::string why;
        EXPECT_FALSE(atlas.LoadBaked(file.path.string(), c.stamp, why)) << c.what;
        // The return value alone would not do: a file refused by an earlier check would pass
        // without reaching the one that this case is for.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        // Nothing of the file is kept: painting takes over as if there were none.
        EXPECT_TRUE(atlas.Add("after", Marked(1, 4, 4))) << c.what;
        EXPECT_TRUE(atlas.Build(device)) << c.what;
        // Only the sprite added afterwards may be there; a name from the refused file would show
        // that part of it was kept.
        EXPECT_EQ(atlas.SpriteNames(), std::vector<std::string>{"after"}) << c.what;
    }

    // The last case is no file at all, which has its own wording.
    fs::remove(file.path);
    SpriteAtlas atlas;
    std::string why;
    EXPECT_FALSE(atlas.LoadBaked(file.path.string(), kStamp, why));
    EXPECT_NE(why.find("no file"), std::string::npos) << why;
}

TEST(SpriteAtlasFile, LoadsOnlyIntoAnEmptyAtlasAndSavesOnlyPackedPages) {
    BakedFile file;
    Bake(file);
    RecordingDevice device;  // declared first: the atlas hands its pages back to it
    SpriteAtlas atlas;
    // One sprite is enough for LoadBaked to refuse, even though the file itself is whole.
    atlas.Add("first", Marked(1, 4, 4));
    std::string why;
    EXPECT_FALSE(atlas.LoadBaked(file.path.string(), kStamp, why));
    EXPECT_NE(why.find("has sprites already"), std::string::npos) << why;

    // Built sprites are on the device, not in memory: a file saved after Build is empty.
    ASSERT_TRUE(atlas.Build(device));
    std::string error;
    // Saving still succeeds here and replaces the baked sample, so the load below reads a file
    // without sprites.
    ASSERT_TRUE(atlas.SaveBaked(file.path.string(), kStamp, error)) << error;
    RecordingDevice other;
    SpriteAtlas empty;
    ASSERT_TRUE(empty.LoadBaked(file.path.string(), kStamp, why)) << why;
    // An atlas with nothing in it builds successfully; having no sprites is not a failure.
    EXPECT_TRUE(empty.Build(other));
    EXPECT_EQ(empty.SpriteCount(), 0);

    // One byte over the longest stamp allowed.
    EXPECT_FALSE(
        atlas.SaveBaked(file.path.string(), std::string(SpriteAtlas::kMaxStampBytes + 1, 'x'), error));
    // The path goes through a regular file as if it were a folder, so it cannot be opened whatever
    // rights the test runs with.
    EXPECT_FALSE(atlas.SaveBaked((file.path / "below-a-file").string(), kStamp, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(SpriteAtlasFile, APipeInThePlaceOfTheFileIsRefusedWithoutWaiting) {
    BakedFile file;
    // Opening a pipe for reading normally waits until someone writes to it, and nobody does here.
    // A loader that opened it plainly would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(file.path.c_str(), 0600), 0);
    SpriteAtlas atlas;
    std::string why;
    EXPECT_FALSE(atlas.LoadBaked(file.path.string(), kStamp, why));
    EXPECT_NE(why.find("is not a file"), std::string::npos) << why;
}

// Every sprite of `loaded` is there, with the size, borders and pixels (the bled padding
// round it too) of the same sprite in `painted`.
void ExpectTheSameArt(const SpriteAtlas& loaded, const RecordingDevice& loadedDevice,
                      const SpriteAtlas& painted, const RecordingDevice& paintedDevice, const char* what) {
    // Stops here if the names differ, since the loop would otherwise look up sprites that one side
    // lacks.
    ASSERT_EQ(loaded.SpriteNames(), painted.SpriteNames()) << what;
    for (const std::string& name : painted.SpriteNames()) {
        const Sprite* a = painted.Find(name);
        const Sprite* b = loaded.Find(name);
        ASSERT_NE(b, nullptr) << what << ": " << name;
        EXPECT_EQ(b->sizePx, a->sizePx) << what << ": " << name;
        EXPECT_EQ(b->borders.left, a->borders.left) << what << ": " << name;
        EXPECT_EQ(b->borders.top, a->borders.top) << what << ": " << name;
        // Starts 2 pixels before the sprite and ends 2 after it, the padding that these atlases
        // use; a 6 by 5 sprite is compared over 10 by 9 pixels. Positions are relative to each
        // sprite's own source, because a sprite painted afresh may lie elsewhere or on another
        // page.
        for (int y = -2; y < int(a->source.h) + 2; ++y)
            for (int x = -2; x < int(a->source.w) + 2; ++x)
                ASSERT_EQ(loadedDevice.PixelOf(b->texture, int(b->source.x) + x, int(b->source.y) + y),
                          paintedDevice.PixelOf(a->texture, int(a->source.x) + x, int(a->source.y) + y))
                    << what << ": " << name << " at " << x << "," << y;
    }
}

// The file changed under a running game, after its index was read and before its pages
// went to the device: what is drawn is the art or nothing, never other pixels.
TEST(SpriteAtlasFile, APageDamagedAfterLoadingIsRefusedAndPaintedAfresh) {
    struct Case {
        const char* what;
        std::function<void(const BakedFile&)> damage;
        int refusedPages;  // each said in one line
    };
    const std::vector<Case> cases = {
        {"a bit of the last page changed in place",
         [](const BakedFile& f) {
             std::vector<char> bytes = f.Bytes();
             // Pixels end the file, so 200 bytes before the end lies in the last page. Only that
             // page may be refused.
             bytes[bytes.size() - 200] ^= 0x40;
             f.Write(bytes);  // the same file, rewritten
         },
         1},
        {"cut short (a new install copied over it)", [](const BakedFile& f) { fs::resize_file(f.path, 100); },
         3},
        {"cut short and grown back with zeros",
         [](const BakedFile& f) {
             // The file regains its old length, so a check of the size alone would accept it, but
             // everything after byte 100 is now zero.
             const auto size = fs::file_size(f.path);
             fs::resize_file(f.path, 100);
             fs::resize_file(f.path, size);
         },
         3},
        {"replaced by another file (renamed over it)",
         [](const BakedFile& f) {
             // Renaming puts a different file at the path, while the atlas still holds the one it
             // opened. Its pages are whole, so none is refused.
             const fs::path other = f.path.string() + ".new";
             std::ofstream(other, std::ios::binary) << "not an atlas";
             fs::rename(other, f.path);
         },
         0},
    };
    RecordingDevice paintedDevice;
    SpriteAtlas painted(128, 2);
    AddSample(painted);
    ASSERT_TRUE(painted.Build(paintedDevice));
    ASSERT_EQ(painted.PageCount(), 3) << "the cases count the sample's pages";
    for (const Case& c : cases) {
        BakedFile file;
        Bake(file);
        // Pages may reach the device during Build or when a sprite is first asked for. The damage
        // comes before either, so both must end alike.
        for (const auto upload : {SpriteAtlas::Upload::AtBuild, SpriteAtlas::Upload::OnFirstUse}) {
            RecordingDevice device;
            SpriteAtlas loaded(128, 2);
            std::string why;
            int paints = 0;
            // The last argument is the painter, which fills a fresh atlas with the art when a page
            // cannot be used. The counter shows how often it was needed.
            ASSERT_TRUE(loaded.LoadBaked(file.path.string(), kStamp, why, [&paints](SpriteAtlas& fresh) {
                ++paints;
                AddSample(fresh);
            })) << c.what;
            // Must come after LoadBaked, which has accepted the index by now, and before Build,
            // which reads the pages.
            c.damage(file);
            LogCapture log;
            EXPECT_EQ(loaded.Build(device, upload), true) << c.what;
            // Comes before the counts below because it asks for every sprite, and with OnFirstUse
            // the pages are uploaded and checked no sooner than that.
            ExpectTheSameArt(loaded, device, painted, paintedDevice, c.what);
            EXPECT_EQ(log.ErrorCount(), c.refusedPages) << c.what << ": " << log.Text();
            EXPECT_EQ(log.Count("painted afresh"), c.refusedPages) << c.what << ": " << log.Text();
            // Three refused pages still mean one painting: the fresh art serves them all.
            EXPECT_EQ(paints, c.refusedPages ? 1 : 0) << c.what << ": the art is painted once";
            // Pages the device has: the file's that were whole, and of the painted art only those
            // the refused pages' sprites lie on.
            EXPECT_EQ(device.created, painted.PageCount()) << c.what;
            Bake(file);  // whole again for the next upload
        }
    }
}

// Without a painter only the sprites of the bad page may be lost, and Build has to report it by
// returning false.
TEST(SpriteAtlasFile, WithoutAPainterTheSpritesOfADamagedPageAreAbsent) {
    BakedFile file;
    Bake(file);
    RecordingDevice device;
    SpriteAtlas loaded(128, 2);
    std::string why;
    ASSERT_TRUE(loaded.LoadBaked(file.path.string(), kStamp, why)) << why;
    std::vector<char> bytes = file.Bytes();
    bytes[bytes.size() - 200] ^= 1;  // in the last page
    // Written after LoadBaked, so the index was read from a whole file and only the page check can
    // notice.
    file.Write(bytes);
    LogCapture log;
    EXPECT_FALSE(loaded.Build(device));
    RecordingDevice paintedDevice;
    SpriteAtlas painted(128, 2);
    AddSample(painted);
    ASSERT_TRUE(painted.Build(paintedDevice));
    // An atlas painted from the same sample packs the same way, so its last upload stands for the
    // last page of the file and tells which sprites lie on it.
    const int lastPage = int(paintedDevice.uploads.rbegin()->first);
    for (const std::string& name : painted.SpriteNames()) {
        // Sprites of the damaged page must not be found at all, while those of the other pages
        // must still be there.
        if (int(painted.Find(name)->texture.index) == lastPage)
            EXPECT_EQ(loaded.Find(name), nullptr) << name;
        else
            EXPECT_NE(loaded.Find(name), nullptr) << name;
    }
    EXPECT_EQ(log.Count("damaged"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("no painter")) << log.Text();
}

}  // namespace
}  // namespace platform
