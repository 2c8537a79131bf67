/*
 * Fills the atlas from a baked file or by painting it, and writes that file when the bake option
 * is given. GameArt::Paint is the source on both ways, so a baked atlas holds what a painted one
 * would. The stamp joins the two: Bake hands it to SaveBaked, and LoadOrPaintFrom hands the
 * expected one to LoadBaked. Run and LoadOrPaint both use OwnStamp, so a bake fits the program
 * file that made it.
 */
#include "shell/BakedArt.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/GameArt.h"
#include "shell/services/GameSounds.h"
#include "shell/services/ProgramFiles.h"

namespace BakedArt {

std::string DefaultPath() {
    return ProgramFiles::BesideProgram(kFileName);
}

std::string StampOf(const std::string& program) {
    return ProgramFiles::StampOf(program);
}

std::string OwnStamp() {
    return ProgramFiles::OwnStamp();
}

void LoadOrPaint(platform::SpriteAtlas& atlas) {
    LoadOrPaintFrom(atlas, DefaultPath(), OwnStamp());
}

// Each refusal drops out of the chain to the painting at the end, so the atlas is filled either
// way and the result tells only where from.
bool LoadOrPaintFrom(platform::SpriteAtlas& atlas, const std::string& path, const std::string& stamp) {
    std::string why;
    // With an error code passed, exists() does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (path.empty()) {
        platform::Log::Debug("art: the program's folder is unknown, painting the art");
    } else if (!std::filesystem::exists(path, ec)) {
        // A build that has not baked, or a copy of the program alone: nothing is wrong.
        platform::Log::Debug("art: no baked art " + path + ", painting it");
    } else if (stamp.empty()) {
        platform::Log::Error("art: the program's own file cannot be read, painting the art");
    } else if (atlas.LoadBaked(path, stamp, why, GameArt::Paint)) {
        // Pages are read when first drawn; one found damaged then is painted afresh.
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
    if (!atlas.SaveBaked(path, stamp, error)) return false;
    // The sounds, made once here too, beside the art.
    const std::string sounds =
        (std::filesystem::path(path).parent_path() / GameSounds::kBakedFileName).string();
    // A bare file name has an empty parent path, so the sounds then go to the current directory,
    // as the atlas does.
    return GameSounds::Bake(sounds, stamp, error);
}

bool Requested(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == kOption) return true;
    return false;
}

int Run(int argc, const char* const* argv) {
    const char* program = argc > 0 ? argv[0] : "volley";
    std::string path;
    CLI::App app(
        "Paints the game's art into FILE and makes its sounds beside it, for the program's start to load.",
        "volley");
    platform::cli::Configure(app);
    app.add_option(kOption, path, "the file to write")
        ->type_name("FILE")
        ->required()
        ->check(platform::cli::NotEmpty("a file"));
    // The minimum keeps the range valid when argc is 0; otherwise it skips the program's name.
    const platform::cli::ParseResult parsed =
        platform::cli::Parse(app, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (parsed.outcome == platform::cli::Outcome::Help) {
        std::fprintf(stdout, "%s", parsed.message.c_str());
        return 0;
    }
    if (parsed.outcome == platform::cli::Outcome::Refused) {
        std::fprintf(stderr, "%s: %s\n", program, parsed.message.c_str());
        return 2;
    }
    // An empty stamp ends the run with status 1 before anything is painted.
    const std::string stamp = OwnStamp();
    std::string error;
    if (stamp.empty())
        error = "the program's file cannot be read";
    else if (Bake(path, stamp, error))
        return 0;
    std::fprintf(stderr, "%s: cannot bake the art: %s\n", program, error.c_str());
    return 1;
}

}  // namespace BakedArt
