#pragma once
// The clips a sound device knows: ids, names and lengths. The devices share it so that
// they refuse the same clips with the same log lines. A clip added "later" has its name
// and id at once while a worker thread makes its samples (ClipMaker); until they are
// published it is pending, and Get does not give it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/ClipMaker.h"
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
    // A clip of `samples` samples that are not kept (its `samples` stay empty).
    ClipId AddLength(std::string name, size_t samples);
    // Takes the names that are free now and starts making their samples; returns how many
    // it took.
    int AddLater(std::span<const ClipRecipe> recipes);
    ClipId Find(std::string_view name) const;
    // nullptr for an invalid id and for a clip still pending.
    const Clip* Get(ClipId id) const;
    bool Pending(ClipId id) const;
    int Count() const { return int(clips_.size()); }

    // Publishes the next clip whose samples are made, without waiting, and returns its id;
    // an invalid id when none is. Clips are published in the order they were added.
    ClipId PublishNext();
    // Waits until the clip is published (those added before it are published too). Does
    // nothing for a clip that is not pending.
    void WaitFor(ClipId id);

private:
    struct Later {
        ClipId id;
        ClipMaker* maker;
        int index;  // the clip's recipe in its maker
    };
    void Publish(Later later);  // by value: the last one clears later_

    std::vector<Clip> clips_;
    std::vector<bool> pending_;  // by clip index
    std::vector<Later> later_;   // in the order added; later_[published_] is the next one
    size_t published_ = 0;
    std::vector<std::unique_ptr<ClipMaker>> makers_;
};

}  // namespace platform
