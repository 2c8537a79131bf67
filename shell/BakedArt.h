#pragma once
// The game's art baked once per build: the build runs `volley --bake-art FILE`, which
// paints the whole atlas (GameArt::Paint), packs it and writes it beside the program;
// at start-up the program loads that file instead of painting, which is most of a start.
// The file is taken only when it was made by this very program file (its size and time
// of change, as the stamp): anything else, missing, damaged or stale, is said in one log
// line and the art is painted as without it.
#include <string>

namespace platform {
class SpriteAtlas;
}

namespace BakedArt {

// The file's name, beside the program.
inline constexpr const char* kFileName = "volley.atlas";
// The command line option that bakes.
inline constexpr const char* kOption = "--bake-art";

// Where the running program looks for its baked art: kFileName in the program's folder
// (empty when the program's path cannot be read).
std::string DefaultPath();
// What a baked file made by the program file at `program` carries; empty when the file
// cannot be read.
std::string StampOf(const std::string& program);
// The stamp of the running program.
std::string OwnStamp();

// The art for the presentation: the baked file beside the program, or painted.
void LoadOrPaint(platform::SpriteAtlas& atlas);
// The same with the file and the stamp it must carry named. True when the file was taken.
bool LoadOrPaintFrom(platform::SpriteAtlas& atlas, const std::string& path, const std::string& stamp);

// Paints the whole atlas, packs it and writes it to `path` with `stamp`; the game's
// sounds go beside it (GameSounds::kBakedFileName) with the same stamp.
bool Bake(const std::string& path, const std::string& stamp, std::string& error);

// Whether the command line asks to bake.
bool Requested(int argc, const char* const* argv);
// `volley --bake-art FILE`: bakes with the running program's stamp; the exit status
// (0 written, 1 not written, 2 a command line it cannot read).
int Run(int argc, const char* const* argv);

}  // namespace BakedArt
