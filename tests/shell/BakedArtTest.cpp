#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/render/RenderTestDevices.h"
#include "platform/foundation/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/BakedArt.h"
#include "shell/GameArt.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::SpriteAtlas;
using platform::testing::RecordingDevice;

// A file in a folder of its own: baking writes the sounds beside the art, and the test
// binaries run side by side.
struct TempFile {
    fs::path folder;
    fs::path path;
    explicit TempFile(const std::string& name)
        : folder(fs::temp_directory_path() / ("volley-" + name + "-" + std::to_string(::getpid()))),
          path(folder / name) {
        fs::create_directories(folder);
    }
    ~TempFile() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The game's art as every start painted it before there was a baked file.
struct Painted {
    // Kept beside the atlas because the pixels are read back from the device, while the names,
    // rectangles and borders come from the atlas.
    RecordingDevice device;
    SpriteAtlas atlas;
    Painted() {
        GameArt::Paint(atlas);
        atlas.Build(device);
    }
};

// Every sprite of `loaded` where the painter puts it, with the painted pixels.
void ExpectThePaintedArt(const SpriteAtlas& loaded, const RecordingDevice& device, const Painted& painted) {
    ASSERT_GT(painted.atlas.SpriteCount(), 50);
    ASSERT_EQ(loaded.SpriteNames(), painted.atlas.SpriteNames());
    for (const std::string& name : painted.atlas.SpriteNames()) {
        const platform::Sprite& a = *painted.atlas.Find(name);
        ASSERT_NE(loaded.Find(name), nullptr) << name;
        const platform::Sprite& b = *loaded.Find(name);
        EXPECT_EQ(b.source, a.source) << name;
        EXPECT_EQ(b.sizePx, a.sizePx) << name;
        EXPECT_EQ(b.borders.left, a.borders.left) << name;
        EXPECT_EQ(b.borders.bottom, a.borders.bottom) << name;
        EXPECT_EQ(b.borders.right, a.borders.right) << name;
        EXPECT_EQ(b.borders.top, a.borders.top) << name;
        // The sprite and the bled padding the filtering reads round it.
        for (int y = int(a.source.y) - 2; y < int(a.source.y + a.source.h) + 2; ++y)
            for (int x = int(a.source.x) - 2; x < int(a.source.x + a.source.w) + 2; ++x)
                ASSERT_EQ(device.PixelOf(b.texture, x, y), painted.device.PixelOf(a.texture, x, y))
                    << name << " at " << x << "," << y;
    }
}

TEST(BakedArt, TheBakedArtIsTheArtThePainterMakes) {
    TempFile file("baked-art");
    std::string error;
    ASSERT_TRUE(BakedArt::Bake(file.path.string(), "stamp 1", error)) << error;
    RecordingDevice device;
    SpriteAtlas loaded;
    LogCapture log;
    ASSERT_TRUE(BakedArt::LoadOrPaintFrom(loaded, file.path.string(), "stamp 1"));
    EXPECT_EQ(log.Count("art:"), 0) << log.Text();
    ASSERT_TRUE(loaded.Build(device));
    ExpectThePaintedArt(loaded, device, Painted());
}

// The game's pages are read when first drawn: one changed on the disk after the start
// (here in its middle, in place) is refused then and painted, the same art.
TEST(BakedArt, APageDamagedAfterTheStartIsPaintedAfreshWithTheSameArt) {
    TempFile file("damaged-art");
    std::string error;
    ASSERT_TRUE(BakedArt::Bake(file.path.string(), "stamp 1", error)) << error;
    RecordingDevice device;  // declared first: the atlas hands its pages back to it
    SpriteAtlas loaded;
    ASSERT_TRUE(BakedArt::LoadOrPaintFrom(loaded, file.path.string(), "stamp 1"));
    {
        std::fstream f(file.path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(std::streamoff(fs::file_size(file.path) / 2));
        f.put('\x5a');
    }
    ASSERT_TRUE(loaded.Build(device, SpriteAtlas::Upload::OnFirstUse));
    LogCapture log;
    ExpectThePaintedArt(loaded, device, Painted());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("painted afresh")) << log.Text();
}

TEST(BakedArt, AFileThatIsNotUsedIsSaidOnceAndTheArtIsPainted) {
    TempFile file("refused-art");
    std::string error;
    ASSERT_TRUE(BakedArt::Bake(file.path.string(), "stamp 1", error)) << error;
    const Painted painted;
    struct Case {
        const char* what;
        std::string path;
        std::string stamp;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"missing", file.path.string() + "-none", "stamp 1", "no baked art"},
        {"stale", file.path.string(), "stamp 2", "another build"},
        {"no stamp of the program", file.path.string(), "", "cannot be read"},
        {"no folder of the program", "", "stamp 1", "folder is unknown"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        RecordingDevice device;  // declared first: the atlas hands its pages back to it
        SpriteAtlas atlas;
        EXPECT_FALSE(BakedArt::LoadOrPaintFrom(atlas, c.path, c.stamp)) << c.what;
        EXPECT_EQ(log.Count("art:"), 1) << c.what << ": " << log.Text();
        EXPECT_TRUE(log.Contains(c.line)) << c.what << ": " << log.Text();
        ASSERT_TRUE(atlas.Build(device)) << c.what;
        EXPECT_EQ(atlas.SpriteNames(), painted.atlas.SpriteNames()) << c.what;
    }
    // A damaged file is a fault of the build or the machine: an error, not a remark.
    fs::resize_file(file.path, fs::file_size(file.path) / 2);
    LogCapture log;
    RecordingDevice device;  // declared first: the atlas hands its pages back to it
    SpriteAtlas atlas;
    EXPECT_FALSE(BakedArt::LoadOrPaintFrom(atlas, file.path.string(), "stamp 1"));
    EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
    ASSERT_TRUE(atlas.Build(device));
    EXPECT_EQ(atlas.SpriteNames(), painted.atlas.SpriteNames());
}

TEST(BakedArt, TheStampFollowsTheProgramFile) {
    TempFile program("stamped-program");
    EXPECT_EQ(BakedArt::StampOf(program.path.string()), "") << "no file, no stamp";
    std::ofstream(program.path) << "first";
    const std::string first = BakedArt::StampOf(program.path.string());
    EXPECT_NE(first, "");
    // An unchanged file must give the same stamp twice, or a baked file would count as stale at
    // every start.
    EXPECT_EQ(BakedArt::StampOf(program.path.string()), first);
    // Relinked to the same size within the clock's grain: still another time of change.
    fs::last_write_time(program.path, fs::last_write_time(program.path) + std::chrono::nanoseconds(1));
    // Content and size are as before and the time moved by one nanosecond, so the stamp has to
    // take in the time of change at full precision.
    EXPECT_NE(BakedArt::StampOf(program.path.string()), first);
    EXPECT_NE(BakedArt::OwnStamp(), "");
}

TEST(BakedArt, TheOptionBakesForTheRunningProgram) {
    TempFile file("option-art");
    const std::string path = file.path.string();
    const char* ok[] = {"volley", BakedArt::kOption, path.c_str()};
    EXPECT_TRUE(BakedArt::Requested(3, ok));
    // The exit code is 0 when the file was baked, 2 when the arguments are not exactly the option
    // and one path, and 1 when the file cannot be written.
    ASSERT_EQ(BakedArt::Run(3, ok), 0);
    SpriteAtlas atlas;
    std::string why;
    // Loading with the stamp of this very process shows which stamp Run put into the file.
    EXPECT_TRUE(atlas.LoadBaked(path, BakedArt::OwnStamp(), why)) << why;

    const char* plain[] = {"volley", "--headless"};
    EXPECT_FALSE(BakedArt::Requested(2, plain));
    const char* noFile[] = {"volley", BakedArt::kOption};
    EXPECT_EQ(BakedArt::Run(2, noFile), 2);
    const char* extra[] = {"volley", BakedArt::kOption, path.c_str(), "--headless"};
    EXPECT_EQ(BakedArt::Run(4, extra), 2);
    // The parent of this path is the regular file baked above, so nothing can be created there,
    // whatever rights the user has.
    const std::string unwritable = path + "/below-a-file";
    const char* cannot[] = {"volley", BakedArt::kOption, unwritable.c_str()};
    EXPECT_EQ(BakedArt::Run(3, cannot), 1);
}

}  // namespace
