#pragma once
// The mixer and image libraries, loaded on first use instead of at program start: most
// runs never play a sound through a device (headless runs, tests, --help) or write a
// PNG, and these two bring some thirty shared libraries of codecs with them. Each table
// is loaded once; nullptr (after one error line) when its library cannot be loaded.
#include <SDL2/SDL.h>

struct Mix_Chunk;

namespace platform {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int count);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*Playing)(int channel);
    int (*HaltChannel)(int channel);
    int (*Volume)(int channel, int volume);
};

struct ImageLibrary {
    int (*SavePNG)(SDL_Surface* surface, const char* file);
};

const MixerLibrary* Mixer();
const ImageLibrary* ImageFiles();

}  // namespace platform
