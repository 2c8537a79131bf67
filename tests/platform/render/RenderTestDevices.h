#pragma once
// A null device that keeps a copy of every uploaded texture, so tests can look at what
// reached the device.
#include <map>
#include <vector>

#include "platform/render/NullRenderDevice.h"

namespace platform::testing {

class RecordingDevice : public NullRenderDevice {
public:
    struct Upload {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
    };

    TextureId CreateTexture(int w, int h, const uint32_t* rgba) override {
        if (failing) return {};
        const TextureId id = NullRenderDevice::CreateTexture(w, h, rgba);
        if (id.Valid()) uploads[id.index] = {w, h, std::vector<uint32_t>(rgba, rgba + size_t(w) * size_t(h))};
        ++created;
        return id;
    }
    void DestroyTexture(TextureId id) override {
        int w = 0, h = 0;
        if (TextureSize(id, w, h)) ++destroyed;
        NullRenderDevice::DestroyTexture(id);
    }
    uint32_t PixelOf(TextureId id, int x, int y) const {
        const Upload& u = uploads.at(id.index);
        return u.pixels[size_t(y) * size_t(u.w) + size_t(x)];
    }

    // By slot index: a reused slot replaces the old upload.
    std::map<uint32_t, Upload> uploads;
    int created = 0;
    int destroyed = 0;
    // Makes every CreateTexture fail, as a lost device would.
    bool failing = false;
};

}  // namespace platform::testing
