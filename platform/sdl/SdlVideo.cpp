#include "platform/sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include "platform/foundation/Log.h"

namespace platform {

namespace {

// Hints every mode wants, set before SDL starts its subsystems.
void SetCommonHints() {
    // Fingers are read as fingers; without this SDL also reports each touch as a mouse
    // click and the pointer would see every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android: the back button arrives as a key (AC_Back) instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::Create(const VideoOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("SdlVideo: bad size " + std::to_string(options.width) + "x" +
                   std::to_string(options.height));
        return nullptr;
    }
    SetCommonHints();
    if (options.headless) {
        // Named explicitly: left to itself SDL would try X11 or Wayland first, and CI has
        // neither. Audio too, in case anything opens it in this run.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        // A headless run earlier in this process must not keep windows on the dummy driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    std::unique_ptr<SdlVideo> video(new SdlVideo());
    // A window needs SDL's video, which brings the event queue. Headless, the software
    // renderer draws into a surface of our own and needs no video driver: the event queue
    // alone (SDL's dummy video would start udev and scan the input devices for nothing).
    video->subsystems_ = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(video->subsystems_) != 0) {
        Log::Error(std::string("SdlVideo: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    video->videoInit_ = true;

    if (options.headless) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        // Pixels the system hands out zeroed, page by page as they are first drawn: a
        // run that draws nothing (a headless start to its first screenshot) neither
        // clears the 2 MB of a phone's screen nor takes their page faults, as SDL's own
        // surface does at once. The same cleared pixels when they are drawn.
        const size_t pitch = size_t(options.width) * 4;
        const size_t bytes = pitch * size_t(options.height);
        void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels != MAP_FAILED) {
            video->surfacePixels_ = pixels;
            video->surfaceBytes_ = bytes;
            video->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, options.width, options.height, 32,
                                                                 int(pitch), SDL_PIXELFORMAT_ARGB8888);
        }
#endif
        if (!video->surface_)
            video->surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (!video->surface_) {
            Log::Error(std::string("SdlVideo: cannot create the headless surface: ") + SDL_GetError());
            return nullptr;
        }
        video->renderer_ = SDL_CreateSoftwareRenderer(video->surface_);
        if (!video->renderer_) {
            Log::Error(std::string("SdlVideo: cannot create the software renderer: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= options.hiddenWindow ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        video->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!video->window_) {
            Log::Error(std::string("SdlVideo: cannot open a window: ") + SDL_GetError());
            return nullptr;
        }
        if (!options.software) {
            const Uint32 accelerated =
                SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            video->renderer_ = SDL_CreateRenderer(video->window_, -1, accelerated);
            if (!video->renderer_)
                Log::Error(std::string("SdlVideo: no accelerated renderer (") + SDL_GetError() +
                           "); drawing in software");
        }
        if (!video->renderer_)
            video->renderer_ = SDL_CreateRenderer(video->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!video->renderer_) {
            Log::Error(std::string("SdlVideo: cannot create a renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetRenderDrawBlendMode(video->renderer_, SDL_BLENDMODE_BLEND);
    // Headless, the device may draw sprites into the surface itself.
    video->device_ = std::make_unique<SdlRenderDevice>(video->renderer_, video->surface_);
    Log::Debug("SdlVideo: " + std::string(options.headless ? "headless " : "window ") +
               std::to_string(video->device_->Width()) + "x" + std::to_string(video->device_->Height()) +
               ", " + video->RendererName() + " renderer");
    return video;
}

SdlVideo::~SdlVideo() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (surfacePixels_) ::munmap(surfacePixels_, surfaceBytes_);
#endif
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(subsystems_);
}

bool SdlVideo::Accelerated() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

std::string SdlVideo::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void SdlVideo::WindowSize(int& w, int& h) const {
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    } else {
        w = surface_ ? surface_->w : 0;
        h = surface_ ? surface_->h : 0;
    }
}

}  // namespace platform
