/*
 * Answers the sound interface by arithmetic on a clock: Play stores an end time, IsPlaying
 * compares it with now_, and Update alone moves now_. Names and lengths live in the clip library,
 * while vectors indexed by clip id hold end times, play counts and volumes and must grow whenever
 * clips are added.
 */
#include "platform/audio/SilentSoundDevice.h"

#include <algorithm>

namespace platform {

ClipId SilentSoundDevice::AddClip(std::string name, std::vector<int16_t> mono44100) {
    // Only the length counts here: a clip plays for as long as its samples last.
    return AddClipOfLength(std::move(name), mono44100.size());
}

ClipId SilentSoundDevice::AddClipOfLength(std::string name, size_t samples) {
    const ClipId id = clips_.AddLength(std::move(name), samples);
    if (id.Valid()) {
        endsAt_.resize(size_t(clips_.Count()), 0.0);
        plays_.resize(size_t(clips_.Count()), 0);
        volumes_.resize(size_t(clips_.Count()), 1.0f);
    }
    return id;
}

int SilentSoundDevice::AddClipsLater(std::span<const ClipRecipe> recipes) {
    const int taken = clips_.AddLater(recipes);
    // Pending clips get their slots at once, so a volume can be set before the samples exist.
    endsAt_.resize(size_t(clips_.Count()), 0.0);
    plays_.resize(size_t(clips_.Count()), 0);
    volumes_.resize(size_t(clips_.Count()), 1.0f);
    return taken;
}

const ClipLibrary::Clip* SilentSoundDevice::Ready(ClipId clip) const {
    // Blocks while the clip is pending; a null result after it means the id is invalid.
    clips_.WaitFor(clip);
    return clips_.Get(clip);
}

double SilentSoundDevice::ClipLength(ClipId clip) const {
    const ClipLibrary::Clip* c = Ready(clip);
    return c ? c->seconds : 0.0;
}

void SilentSoundDevice::Play(ClipId clip) {
    const ClipLibrary::Clip* c = Ready(clip);
    if (!c) return;
    // Playing again overwrites the end: a 1.5 s clip played at 2.0 ends at 3.5, and played again
    // at 3.0 it ends at 4.5.
    endsAt_[size_t(clip.index)] = now_ + c->seconds;
    ++plays_[size_t(clip.index)];
}

bool SilentSoundDevice::IsPlaying(ClipId clip) const {
    return Ready(clip) && now_ < endsAt_[size_t(clip.index)];
}

void SilentSoundDevice::Stop(ClipId clip) {
    // Zero is never later than now_, which starts at 0 and only grows.
    if (Ready(clip)) endsAt_[size_t(clip.index)] = 0;
}

void SilentSoundDevice::SetVolume(ClipId clip, float volume) {
    if (clip.Valid() && size_t(clip.index) < volumes_.size())
        volumes_[size_t(clip.index)] = std::clamp(volume, 0.0f, 1.0f);
}

float SilentSoundDevice::Volume(ClipId clip) const {
    return clip.Valid() && size_t(clip.index) < volumes_.size() ? volumes_[size_t(clip.index)] : 0.0f;
}

void SilentSoundDevice::StopAll() {
    std::fill(endsAt_.begin(), endsAt_.end(), 0.0);
}

bool SilentSoundDevice::ClipReady(ClipId clip) {
    // Publishes whatever is made so far, not just the clip asked about, since clips come out in
    // the order added.
    while (clips_.PublishNext().Valid()) {
    }
    return clip.Valid() && !clips_.Pending(clip) && clips_.Get(clip);
}

void SilentSoundDevice::Update(double seconds) {
    // A paused game passes 0; a negative step would replay the past.
    if (seconds > 0) now_ += seconds;
}

int SilentSoundDevice::PlayCount(ClipId clip) const {
    return Ready(clip) ? plays_[size_t(clip.index)] : 0;
}

}  // namespace platform
