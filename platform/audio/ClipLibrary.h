#pragma once
// The clips a sound device knows: ids, names and lengths. The devices share it so that
// they refuse the same clips with the same log lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundDevice.h"

namespace platform {

class ClipLibrary {
public:
    struct Clip {
        std::string name;
        std::vector<int16_t> samples;
        double seconds = 0;
    };

    ClipId Add(std::string name, std::vector<int16_t> samples);
    ClipId Find(std::string_view name) const;
    // nullptr for an invalid id.
    const Clip* Get(ClipId id) const;
    int Count() const { return int(clips_.size()); }

private:
    std::vector<Clip> clips_;
};

}  // namespace platform
