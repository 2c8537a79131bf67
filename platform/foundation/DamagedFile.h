#pragma once
// Moving a damaged data file out of the way, so the game can start afresh without
// destroying what the player may still want to recover.
#include <string>

namespace platform {

// Renames path to <path>.damaged-<unix time> (with a counter when that name is taken),
// together with the journal files SQLite keeps beside it: a journal left next to the new,
// empty file would otherwise be played back into it. aside gets the new name; false with
// error filled when the file could not be moved.
bool MoveDamagedFileAside(const std::string& path, std::string& aside, std::string& error);

}  // namespace platform
