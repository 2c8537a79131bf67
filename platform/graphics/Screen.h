#pragma once
// The size of what is drawn into, in pixels: the window's drawable area, or the headless
// surface. The presentation layer keeps it up to date.
namespace platform {

struct Screen {
    static int width;
    static int height;
};

}  // namespace platform
