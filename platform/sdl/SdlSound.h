#pragma once
// Sound effects through SDL_mixer: every clip has a mixer channel of its own, so "is it
// playing" asks about that clip alone, and playing it again restarts it. A clip added
// later and asked to play before its samples are made plays as soon as they are (Update
// looks every frame): a moment late rather than not at all, and the frame never waits.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundDevice.h"

struct Mix_Chunk;

namespace platform {

class SdlSound : public SoundDevice {
public:
    // Opens the audio device (driver: SDL's name for one, nullptr for SDL's own choice).
    // nullptr with the reason in `error` when no device opens; only one can be open.
    static std::unique_ptr<SdlSound> Open(std::string& error, const char* driver = nullptr);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    ClipId AddClip(std::string name, std::vector<int16_t> mono44100) override;
    int AddClipsLater(std::span<const ClipRecipe> recipes) override;
    ClipId FindClip(std::string_view name) const override { return clips_.Find(name); }
    double ClipLength(ClipId clip) const override;

    void Play(ClipId clip) override;
    bool IsPlaying(ClipId clip) const override;
    void Stop(ClipId clip) override;
    void StopAll() override;
    void SetVolume(ClipId clip, float volume) override;
    float Volume(ClipId clip) const override;
    void SetMutedAll(bool muted) override;
    bool MutedAll() const override { return muted_; }
    // The mixer keeps its own time; this only takes in clips that became ready.
    void Update(double) override { TakeReadyClips(); }
    bool ClipReady(ClipId clip) override {
        TakeReadyClips();
        return clip.Valid() && !clips_.Pending(clip) && clips_.Get(clip);
    }

private:
    SdlSound() = default;
    void AddChunk(ClipId id);
    void TakeReadyClips();
    // Every channel at its clip's volume, or all silent while muted.
    void ApplyVolumes();

    ClipLibrary clips_;
    std::vector<Mix_Chunk*> chunks_;   // by clip index; nullptr when pending or refused
    std::vector<bool> playWhenReady_;  // by clip index: asked to play while pending
    std::vector<float> volumes_;       // by clip index
    int channels_ = 0;
    bool muted_ = false;
};

// The device the game plays through: SDL_mixer when an audio device opens, otherwise
// (and always when headless) the silent device, after one log line saying why.
std::unique_ptr<SoundDevice> CreateSoundDevice(bool headless);

}  // namespace platform
