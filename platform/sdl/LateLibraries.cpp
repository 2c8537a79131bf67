/*
 * Opens a shared library under the first of several platform file names that works, looks up its
 * functions by name, and hands callers a table of pointers to them. A table is given out only when
 * each function it needs was found, so callers check the table for nullptr once and not its
 * members. In an Emscripten build the mixer's table is filled with linked functions instead, with
 * no lookup.
 */
#include "platform/sdl/LateLibraries.h"

#include <initializer_list>
#include <string>

#include "platform/foundation/Log.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL_mixer.h>
#endif

namespace platform {
namespace {

// The first of the names that loads; the handle is kept for the rest of the run.
void* LoadFirst(std::initializer_list<const char*> names, std::string& error) {
    for (const char* name : names) {
        if (void* handle = SDL_LoadObject(name)) return handle;
        // Overwritten by each failure, so when all four names fail the caller logs only the reason
        // for the last one, the .dylib.
        error = SDL_GetError();
    }
    return nullptr;
}

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    // Written only on failure: in a chain of && the first absent function ends the search, and its
    // name is the one logged.
    if (!out) missing = name;
    return out != nullptr;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A page loads no libraries at run time: the mixer is linked into the program.
const MixerLibrary* Mixer() {
    // Filled by position, so the order here must match the members of MixerLibrary.
    static const MixerLibrary table{&Mix_OpenAudio,  &Mix_CloseAudio,  &Mix_AllocateChannels,
                                    &Mix_LoadWAV_RW, &Mix_FreeChunk,   &Mix_PlayChannelTimed,
                                    &Mix_Playing,    &Mix_HaltChannel, &Mix_Volume};
    return &table;
}
#else
const MixerLibrary* Mixer() {
    // The static's initialiser runs once, even with several threads calling; a nullptr is kept
    // too, so a failed load is neither retried nor logged again.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        static MixerLibrary table;
        std::string error;
        void* handle = LoadFirst(
            {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll", "libSDL2_mixer-2.0.0.dylib"},
            error);
        if (!handle) {
            Log::Error("Sound: cannot load the mixer library: " + error);
            return nullptr;
        }
        std::string missing;
        const bool all = Find(handle, "Mix_OpenAudio", table.OpenAudio, missing) &&
                         Find(handle, "Mix_CloseAudio", table.CloseAudio, missing) &&
                         Find(handle, "Mix_AllocateChannels", table.AllocateChannels, missing) &&
                         Find(handle, "Mix_LoadWAV_RW", table.LoadWAV_RW, missing) &&
                         Find(handle, "Mix_FreeChunk", table.FreeChunk, missing) &&
                         Find(handle, "Mix_PlayChannelTimed", table.PlayChannelTimed, missing) &&
                         Find(handle, "Mix_Playing", table.Playing, missing) &&
                         Find(handle, "Mix_HaltChannel", table.HaltChannel, missing) &&
                         Find(handle, "Mix_Volume", table.Volume, missing);
        if (!all) {
            Log::Error("Sound: the mixer library has no " + missing);
            return nullptr;
        }
        return &table;
    }();
    return loaded;
}
#endif

const ImageLibrary* ImageFiles() {
    static const ImageLibrary* loaded = []() -> const ImageLibrary* {
        // Static, since its address is returned and used after the lambda ends.
        static ImageLibrary table;
        std::string error;
        void* handle = LoadFirst(
            {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "SDL2_image.dll", "libSDL2_image-2.0.0.dylib"},
            error);
        if (!handle) {
            Log::Error("Screenshot: cannot load the image library: " + error);
            return nullptr;
        }
        std::string missing;
        if (!Find(handle, "IMG_SavePNG", table.SavePNG, missing)) {
            Log::Error("Screenshot: the image library has no " + missing);
            return nullptr;
        }
        return &table;
    }();
    return loaded;
}

}  // namespace platform
