/*
 * Plays mono 16-bit clips through SDL_mixer, with a silent device as the fallback. A clip's index
 * is also its place in the chunk, volume and waiting lists and the number of its mixer channel, so
 * a clip never overlaps itself. Samples are wrapped as a WAV and loaded as a chunk, at once or
 * when a clip added for later is published. A clip played before that is marked and started on
 * publication. Volumes are kept apart from the mixer, so they survive muting and channel growth.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/foundation/Log.h"
#include "platform/sdl/LateLibraries.h"

namespace platform {

namespace {

bool gOpen = false;  // SDL_mixer has one output per process

// Writes the lowest byte first whatever the host's byte order, as WAV needs: 0x1234 in 2 bytes
// gives 34 12.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A WAV file in memory: the mixer converts it to whatever format the device opened with,
// which raw samples would not get.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    const auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. Three samples
    // make 6 data bytes, a size of 42 and a file of 50.
    PutLe(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(wav, 16, 4);                            // format chunk size
    PutLe(wav, 1, 2);                             // PCM
    PutLe(wav, 1, 2);                             // mono
    PutLe(wav, SoundDevice::kSampleRate, 4);      // sample rate
    PutLe(wav, SoundDevice::kSampleRate * 2, 4);  // bytes per second
    PutLe(wav, 2, 2);                             // bytes per frame
    PutLe(wav, 16, 2);                            // bits per sample
    tag("data");
    PutLe(wav, dataBytes, 4);
    for (int16_t s : samples) PutLe(wav, uint16_t(s), 2);
    return wav;
}

}  // namespace

std::unique_ptr<SdlSound> SdlSound::Open(std::string& error, const char* driver) {
    if (gOpen) {
        error = "an audio device is open already";
        return nullptr;
    }
    const MixerLibrary* mix = Mixer();
    if (!mix) {
        error = "no mixer library";
        return nullptr;
    }
    // SDL picks the driver when audio starts, so the hint must come first; override priority lets
    // it win over the environment.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mix->OpenAudio(SoundDevice::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Set only once everything has opened, so a failed Open can be tried again.
    gOpen = true;
    std::unique_ptr<SdlSound> sound(new SdlSound());
    sound->channels_ = mix->AllocateChannels(16);
    return sound;
}

// Channels are halted before their chunks are freed, and chunks are freed while the mixer is still
// open.
SdlSound::~SdlSound() {
    Mixer()->HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mixer()->FreeChunk(c);
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

ClipId SdlSound::AddClip(std::string name, std::vector<int16_t> mono44100) {
    const ClipId id = clips_.Add(std::move(name), std::move(mono44100));
    if (id.Valid()) AddChunk(id);
    return id;
}

int SdlSound::AddClipsLater(std::span<const ClipRecipe> recipes) {
    const int taken = clips_.AddLater(recipes);
    // The lists grow now, so a clip can be marked for playing or given a volume before its chunk
    // exists.
    chunks_.resize(size_t(clips_.Count()), nullptr);
    playWhenReady_.resize(size_t(clips_.Count()), false);
    volumes_.resize(size_t(clips_.Count()), 1.0f);
    return taken;
}

void SdlSound::AddChunk(ClipId id) {
    chunks_.resize(size_t(clips_.Count()), nullptr);
    playWhenReady_.resize(size_t(clips_.Count()), false);
    volumes_.resize(size_t(clips_.Count()), 1.0f);
    const ClipLibrary::Clip* clip = clips_.Get(id);
    if (clip->samples.empty()) return;  // the library logged it
    const std::vector<uint8_t> wav = MakeWav(clip->samples);
    // The 1 makes the mixer close the stream. The chunk holds its own converted samples, so the
    // local WAV may go afterwards.
    Mix_Chunk* chunk = Mixer()->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) Log::Error("SdlSound: the mixer refused clip \"" + clip->name + "\": " + Mix_GetError());
    chunks_[size_t(id.index)] = chunk;
    if (clips_.Count() > channels_) {
        // Doubling keeps reallocations rare: a 17th clip on 16 channels asks for 32. New channels
        // start at full volume, hence the reapplying.
        channels_ = Mixer()->AllocateChannels(std::max(clips_.Count(), channels_ * 2));
        ApplyVolumes();
    }
}

void SdlSound::TakeReadyClips() {
    for (ClipId id = clips_.PublishNext(); id.Valid(); id = clips_.PublishNext()) {
        AddChunk(id);
        if (playWhenReady_[size_t(id.index)]) {
            // Cleared before playing, so one request starts the clip once.
            playWhenReady_[size_t(id.index)] = false;
            Play(id);
        }
    }
}

double SdlSound::ClipLength(ClipId clip) const {
    const ClipLibrary::Clip* c = clips_.Get(clip);
    return c ? c->seconds : 0.0;
}

void SdlSound::Play(ClipId clip) {
    if (clips_.Pending(clip)) {
        TakeReadyClips();
        if (clips_.Pending(clip)) {
            playWhenReady_[size_t(clip.index)] = true;
            return;
        }
    }
    if (!clips_.Get(clip) || !chunks_[size_t(clip.index)] || clip.index >= channels_) return;
    // Plays once with no time limit; a clip still sounding on its channel starts over.
    Mixer()->PlayChannelTimed(clip.index, chunks_[size_t(clip.index)], 0, -1);
}

bool SdlSound::IsPlaying(ClipId clip) const {
    // Waiting to play counts as playing: an effect that must not overlap itself waits too.
    if (clips_.Pending(clip)) return playWhenReady_[size_t(clip.index)];
    return clips_.Get(clip) && clip.index < channels_ && Mixer()->Playing(clip.index) != 0;
}

void SdlSound::Stop(ClipId clip) {
    // Without this, a clip stopped while waiting would still start once published.
    if (clips_.Pending(clip)) playWhenReady_[size_t(clip.index)] = false;
    if (clips_.Get(clip) && clip.index < channels_) Mixer()->HaltChannel(clip.index);
}

void SdlSound::StopAll() {
    std::fill(playWhenReady_.begin(), playWhenReady_.end(), false);
    Mixer()->HaltChannel(-1);
}

void SdlSound::SetVolume(ClipId clip, float volume) {
    if (!clip.Valid() || size_t(clip.index) >= volumes_.size()) return;
    // Kept even while muted or without a channel yet; ApplyVolumes brings it in later. With a
    // maximum of 128, 0.7 gives 89.6, rounded to 90.
    volumes_[size_t(clip.index)] = std::clamp(volume, 0.0f, 1.0f);
    // A channel's volume stays over its plays; the mute keeps every channel at 0.
    if (!muted_ && clip.index < channels_)
        Mixer()->Volume(clip.index, int(volumes_[size_t(clip.index)] * MIX_MAX_VOLUME + 0.5f));
}

float SdlSound::Volume(ClipId clip) const {
    return clip.Valid() && size_t(clip.index) < volumes_.size() ? volumes_[size_t(clip.index)] : 0.0f;
}

void SdlSound::ApplyVolumes() {
    // Channel -1 means all of them, so only clips below full volume need their own call
    // afterwards.
    Mixer()->Volume(-1, muted_ ? 0 : MIX_MAX_VOLUME);
    if (muted_) return;
    for (int i = 0; i < channels_ && size_t(i) < volumes_.size(); ++i)
        if (volumes_[size_t(i)] < 1.0f) Mixer()->Volume(i, int(volumes_[size_t(i)] * MIX_MAX_VOLUME + 0.5f));
}

void SdlSound::SetMutedAll(bool muted) {
    muted_ = muted;
    ApplyVolumes();
}

// Never returns null: without a usable device the caller gets the silent one, and the reason is
// logged.
std::unique_ptr<SoundDevice> CreateSoundDevice(bool headless) {
    if (headless) return std::make_unique<SilentSoundDevice>();
    std::string error;
    if (auto sound = SdlSound::Open(error)) return sound;
    Log::Error("Sound: no audio device (" + error + "); sounds are silent");
    return std::make_unique<SilentSoundDevice>();
}

}  // namespace platform
