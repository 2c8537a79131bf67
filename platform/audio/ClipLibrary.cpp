/*
 * Keeps clips in a list that only grows, so an id, which is an index into it, stays good for the
 * library's life. AddLater gives a batch of recipes to a ClipMaker and queues one entry per clip
 * in later_. PublishNext and WaitFor both take from the front of that queue, and Publish moves the
 * samples into the clip and ends its pending state.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/foundation/Log.h"

namespace platform {

ClipId ClipLibrary::Add(std::string name, std::vector<int16_t> samples) {
    const size_t length = samples.size();
    const ClipId id = AddLength(std::move(name), length);
    // AddLength has just appended the clip, so it is the last one.
    if (id.Valid()) clips_.back().samples = std::move(samples);
    return id;
}

ClipId ClipLibrary::AddLength(std::string name, size_t samples) {
    if (samples == 0) {
        Log::Error("Sound clip \"" + name + "\" has no samples");
        return {};
    }
    if (Find(name).Valid()) {
        Log::Error("Sound clip \"" + name + "\" exists already");
        return {};
    }
    const double seconds = double(samples) / SoundDevice::kSampleRate;
    clips_.push_back({std::move(name), {}, seconds});
    pending_.push_back(false);
    return {int(clips_.size()) - 1};
}

int ClipLibrary::AddLater(std::span<const ClipRecipe> recipes) {
    std::vector<ClipMaker::Recipe> make;
    std::vector<ClipId> ids;
    for (const ClipRecipe& r : recipes) {
        if (!r.make) {
            Log::Error(std::string("Sound clip \"") + r.name + "\" has no recipe");
            continue;
        }
        // Names taken earlier in this loop are already in clips_, so a duplicate within one batch
        // is refused too.
        if (Find(r.name).Valid()) {
            Log::Error(std::string("Sound clip \"") + r.name + "\" exists already");
            continue;
        }
        clips_.push_back({r.name, {}, 0});
        pending_.push_back(true);
        ids.push_back({int(clips_.size()) - 1});
        make.push_back(r.make);
    }
    if (make.empty()) return 0;
    makers_.push_back(std::make_unique<ClipMaker>(std::move(make)));
    // The index counts the recipes taken, not the caller's: if the second of three is refused, the
    // third is index 1 in its maker. The raw pointer survives growth of makers_, which moves only
    // the owning pointers.
    for (size_t i = 0; i < ids.size(); ++i) later_.push_back({ids[i], makers_.back().get(), int(i)});
    return int(ids.size());
}

ClipId ClipLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return {int(i)};
    return {};
}

// The pointer leads into clips_, so adding a clip may invalidate it.
const ClipLibrary::Clip* ClipLibrary::Get(ClipId id) const {
    if (id.index < 0 || id.index >= int(clips_.size()) || pending_[size_t(id.index)]) return nullptr;
    return &clips_[size_t(id.index)];
}

bool ClipLibrary::Pending(ClipId id) const {
    return id.index >= 0 && id.index < int(clips_.size()) && pending_[size_t(id.index)];
}

ClipId ClipLibrary::PublishNext() {
    if (published_ == later_.size()) return {};
    const Later next = later_[published_];  // a copy: publishing the last one clears the list
    if (!next.maker->Made(next.index)) return {};
    Publish(next);
    return next.id;
}

void ClipLibrary::WaitFor(ClipId id) {
    while (Pending(id)) Publish(later_[published_]);  // by value: see Publish
}

void ClipLibrary::Publish(Later later) {
    Clip& clip = clips_[size_t(later.id.index)];
    // Take blocks until the samples are made; this is where WaitFor does its waiting.
    clip.samples = later.maker->Take(later.index);
    clip.seconds = double(clip.samples.size()) / SoundDevice::kSampleRate;
    pending_[size_t(later.id.index)] = false;
    ++published_;
    // An empty clip stays known by name but never plays, as a refused one would not.
    if (clip.samples.empty()) Log::Error("Sound clip \"" + clip.name + "\" has no samples");
    // The worker has nothing left to hand over: let it go.
    if (published_ == later_.size()) {
        // The entries point into makers_, so both go together, and the next batch starts again
        // from position 0.
        later_.clear();
        published_ = 0;
        makers_.clear();
    }
}

}  // namespace platform
