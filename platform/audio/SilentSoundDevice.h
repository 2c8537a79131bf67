#pragma once
// Plays nothing, but keeps time as if it did: a clip "is playing" from Play until its
// length has passed on the clock that Update advances. Deterministic, for headless runs
// and tests, and the stand-in whenever no audio device opens.
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundDevice.h"

namespace platform {

class SilentSoundDevice : public SoundDevice {
public:
    ClipId AddClip(std::string name, std::vector<int16_t> mono44100) override;
    ClipId FindClip(std::string_view name) const override { return clips_.Find(name); }
    double ClipLength(ClipId clip) const override;

    void Play(ClipId clip) override;
    bool IsPlaying(ClipId clip) const override;
    void Stop(ClipId clip) override;
    void StopAll() override;
    void SetMutedAll(bool muted) override { muted_ = muted; }
    bool MutedAll() const override { return muted_; }
    void Update(double seconds) override;

    double Now() const { return now_; }
    // How often Play was called for the clip: lets tests see "played once" without audio.
    int PlayCount(ClipId clip) const;

private:
    ClipLibrary clips_;
    std::vector<double> endsAt_;  // per clip; playing while now_ < endsAt_
    std::vector<int> plays_;
    double now_ = 0;
    bool muted_ = false;
};

}  // namespace platform
