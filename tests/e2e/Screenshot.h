#pragma once
// A screenshot the game wrote, read back as RGBA pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace e2e {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Image = std::unique_ptr<SDL_Surface, FreeSurface>;

// Null when the file cannot be read (IMG_GetError says why).
inline Image LoadRgba(const std::filesystem::path& png) {
    Image loaded(IMG_Load(png.string().c_str()));
    if (!loaded) return nullptr;
    return Image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

inline std::array<int, 3> PixelAt(const SDL_Surface& image, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(image.pixels) + y * image.pitch + x * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace e2e
