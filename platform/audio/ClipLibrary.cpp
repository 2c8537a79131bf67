#include "platform/audio/ClipLibrary.h"

#include "platform/foundation/Log.h"

namespace platform {

ClipId ClipLibrary::Add(std::string name, std::vector<int16_t> samples) {
    if (samples.empty()) {
        Log::Error("Sound clip \"" + name + "\" has no samples");
        return {};
    }
    if (Find(name).Valid()) {
        Log::Error("Sound clip \"" + name + "\" exists already");
        return {};
    }
    const double seconds = double(samples.size()) / SoundDevice::kSampleRate;
    clips_.push_back({std::move(name), std::move(samples), seconds});
    return {int(clips_.size()) - 1};
}

ClipId ClipLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return {int(i)};
    return {};
}

const ClipLibrary::Clip* ClipLibrary::Get(ClipId id) const {
    if (id.index < 0 || id.index >= int(clips_.size())) return nullptr;
    return &clips_[size_t(id.index)];
}

}  // namespace platform
