#pragma once
// Where the game draws: a resizable portrait window with an (ideally accelerated)
// renderer, or, headless, a software renderer into a surface with no window and no
// display at all (CI, screenshots, scripted runs).
#include <memory>
#include <string>

#include "platform/sdl/SdlRenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

struct VideoOptions {
    bool headless = false;
    int width = 540;  // window size in pixels before any resize, or the surface size
    int height = 960;
    std::string title;
    bool vsync = true;
    // A window that is never shown: an accelerated renderer without bothering anyone.
    bool hiddenWindow = false;
    // The software renderer even in a window.
    bool software = false;
};

class SdlVideo {
public:
    // nullptr, with a log line, when SDL or the window cannot start (for a window: no
    // display; the caller may then fall back to headless).
    static std::unique_ptr<SdlVideo> Create(const VideoOptions& options);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SdlRenderDevice& Device() { return *device_; }
    const SdlRenderDevice& Device() const { return *device_; }
    bool Headless() const { return window_ == nullptr; }
    bool Accelerated() const;
    std::string RendererName() const;
    // nullptr when headless.
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The window in its own units, which differ from the drawn pixels on high-density
    // screens. Headless: the surface size.
    void WindowSize(int& w, int& h) const;

private:
    SdlVideo() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The headless surface's pixels when they are our own (SdlVideo.cpp), freed after it.
    void* surfacePixels_ = nullptr;
    size_t surfaceBytes_ = 0;
#endif
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;  // destroyed before the renderer
    bool videoInit_ = false;
    uint32_t subsystems_ = 0;  // what videoInit_ started
};

}  // namespace platform
