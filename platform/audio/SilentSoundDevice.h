#pragma once
// Plays nothing, but keeps time as if it did: a clip "is playing" from Play until its
// length has passed on the clock that Update advances. Deterministic, for headless runs
// and tests, and the stand-in whenever no audio device opens. A clip added later is
// waited for when first asked about, so what plays never depends on the worker's speed.
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundDevice.h"

namespace platform {

class SilentSoundDevice : public SoundDevice {
public:
    ClipId AddClip(std::string name, std::vector<int16_t> mono44100) override;
    bool KeepsSamples() const override { return false; }
    ClipId AddClipOfLength(std::string name, size_t samples) override;
    int AddClipsLater(std::span<const ClipRecipe> recipes) override;
    ClipId FindClip(std::string_view name) const override { return clips_.Find(name); }
    double ClipLength(ClipId clip) const override;

    void Play(ClipId clip) override;
    bool IsPlaying(ClipId clip) const override;
    void Stop(ClipId clip) override;
    void StopAll() override;
    void SetVolume(ClipId clip, float volume) override;
    float Volume(ClipId clip) const override;
    void SetMutedAll(bool muted) override { muted_ = muted; }
    bool MutedAll() const override { return muted_; }
    void Update(double seconds) override;
    bool ClipReady(ClipId clip) override;

    double Now() const { return now_; }
    // How often Play was called for the clip: lets tests see "played once" without audio.
    int PlayCount(ClipId clip) const;

private:
    const ClipLibrary::Clip* Ready(ClipId clip) const;

    // Mutable: asking a const question about a pending clip waits for it and publishes it,
    // which the caller sees only as the answer a ready clip would give.
    mutable ClipLibrary clips_;
    std::vector<double> endsAt_;  // per clip; playing while now_ < endsAt_
    std::vector<int> plays_;
    std::vector<float> volumes_;
    double now_ = 0;
    bool muted_ = false;
};

}  // namespace platform
