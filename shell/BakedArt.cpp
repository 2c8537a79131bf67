#include "shell/BakedArt.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/foundation/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/GameArt.h"

namespace BakedArt {
namespace {

constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

std::string DefaultPath() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink(kOwnProgram, ec);
    if (ec) return {};
    return (program.parent_path() / kFileName).string();
}

std::string StampOf(const std::string& program) {
    // The art is painted by the program's own code, so a file is good for the program
    // file that made it. Every new link changes the program's time of change (kept to the
    // nanosecond); a copy of the program made without keeping that time paints again.
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0) return {};
    return "program of " + std::to_string(info.st_size) + " bytes changed at " +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string OwnStamp() {
    return StampOf(kOwnProgram);
}

void LoadOrPaint(platform::SpriteAtlas& atlas) {
    LoadOrPaintFrom(atlas, DefaultPath(), OwnStamp());
}

bool LoadOrPaintFrom(platform::SpriteAtlas& atlas, const std::string& path, const std::string& stamp) {
    std::string why;
    std::error_code ec;
    if (path.empty()) {
        platform::Log::Debug("art: the program's folder is unknown, painting the art");
    } else if (!std::filesystem::exists(path, ec)) {
        // A build that has not baked, or a copy of the program alone: nothing is wrong.
        platform::Log::Debug("art: no baked art " + path + ", painting it");
    } else if (stamp.empty()) {
        platform::Log::Error("art: the program's own file cannot be read, painting the art");
    } else if (atlas.LoadBaked(path, stamp, why)) {
        return true;
    } else {
        platform::Log::Error("art: the baked art is not used, painting it: " + why);
    }
    GameArt::Paint(atlas);
    return false;
}

bool Bake(const std::string& path, const std::string& stamp, std::string& error) {
    platform::SpriteAtlas atlas;
    GameArt::Paint(atlas);
    atlas.Pack();
    return atlas.SaveBaked(path, stamp, error);
}

bool Requested(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == kOption) return true;
    return false;
}

int Run(int argc, const char* const* argv) {
    if (argc != 3 || std::string_view(argv[1]) != kOption) {
        std::fprintf(stderr, "usage: %s %s FILE\n", argc > 0 ? argv[0] : "volley", kOption);
        return 2;
    }
    const std::string path = argv[2];
    const std::string stamp = OwnStamp();
    std::string error;
    if (stamp.empty())
        error = "the program's file cannot be read";
    else if (Bake(path, stamp, error))
        return 0;
    std::fprintf(stderr, "%s: cannot bake the art: %s\n", argv[0], error.c_str());
    return 1;
}

}  // namespace BakedArt
