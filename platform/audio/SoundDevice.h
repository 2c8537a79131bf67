#pragma once
// Sound effects: short clips of mono 16-bit PCM at 44100 Hz, each playing on its own, so
// "is this effect still playing" is a question about one clip. Backends implement it
// (SDL_mixer on a real device, the silent device in headless runs and tests).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ClipId {
    int index = -1;
    constexpr bool Valid() const { return index >= 0; }
    constexpr bool operator==(const ClipId&) const = default;
};

// A clip to be made off the game's thread: its samples come from `make`, a plain function
// that touches nothing but its own locals.
struct ClipRecipe {
    const char* name;
    std::vector<int16_t> (*make)();
};

class SoundDevice {
public:
    static constexpr int kSampleRate = 44100;

    virtual ~SoundDevice() = default;

    // A name already taken, or an empty clip, gives an invalid id with a log line.
    virtual ClipId AddClip(std::string name, std::vector<int16_t> mono44100) = 0;
    // False for a device that plays nothing and keeps time by lengths alone (headless):
    // its clips may come as a name and a length (AddClipOfLength), their samples unread.
    virtual bool KeepsSamples() const { return true; }
    // A clip known by its length in samples; a device that keeps samples gets silence.
    virtual ClipId AddClipOfLength(std::string name, size_t samples) {
        return AddClip(std::move(name), std::vector<int16_t>(samples));
    }
    // Takes the free names at once (FindClip finds them) and makes the samples on a worker
    // thread, in the order given, so start-up does not wait for them; returns how many
    // names it took. What a clip does before its samples are made is the device's own
    // (SdlSound plays it once ready, the silent device waits for it).
    virtual int AddClipsLater(std::span<const ClipRecipe> recipes) = 0;
    // Invalid when there is no clip of that name.
    virtual ClipId FindClip(std::string_view name) const = 0;
    virtual double ClipLength(ClipId clip) const = 0;  // seconds; 0 for an invalid id

    // Starts the clip from its beginning, cutting it off if it was playing.
    virtual void Play(ClipId clip) = 0;
    virtual bool IsPlaying(ClipId clip) const = 0;
    virtual void Stop(ClipId clip) = 0;
    virtual void StopAll() = 0;
    // A clip's own loudness, 0 to 1 (1 until set): kept over its plays and heard at once
    // while it plays, under the mute (a muted clip stays silent whatever its volume). An
    // invalid id is ignored; its volume reads 0.
    virtual void SetVolume(ClipId clip, float volume) = 0;
    virtual float Volume(ClipId clip) const = 0;
    // Muted clips still play, silently: "is playing" does not depend on the mute.
    virtual void SetMutedAll(bool muted) = 0;
    virtual bool MutedAll() const = 0;
    // Advances the device's clock by the caller's time (game or frame time). Devices that
    // follow a real audio clock ignore it.
    virtual void Update(double seconds) = 0;
    // Whether the clip's samples are made, asked without waiting for them: a long clip (a
    // music loop) is started only once it is, so that nothing waits on its making. A
    // device that makes its clips at once is always ready.
    virtual bool ClipReady(ClipId clip) { return clip.Valid(); }
};

}  // namespace platform
