#pragma once
// Sound effects made in code: tones, plucks, sweeps, noise bursts and bells, mixed and
// strung together, then turned into 16-bit PCM. Waves are floats in [-1, 1] at 44100 Hz.
// Everything is deterministic: the noise comes from a seeded generator.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Synth {
public:
    using Wave = std::vector<float>;
    enum class Waveform { Sine, Triangle, Square, Saw };

    static constexpr int kSampleRate = 44100;
    static int SamplesFor(float ms);

    // A tone with a quick attack and an exponential fade to silence at its end.
    static Wave Tone(Waveform form, float freqHz, float ms, float attackMs = 4);
    // A soft sine blip: the touch sounds.
    static Wave Blip(float freqHz, float ms);
    // A plucked string (Karplus-Strong): warm and short.
    static Wave Pluck(float freqHz, float ms, uint32_t seed = 1);
    // A tone whose pitch glides from one frequency to another (exponentially).
    static Wave Sweep(Waveform form, float fromHz, float toHz, float ms);
    // White noise fading out; lowPass in (0, 1]: 1 keeps it bright, small values dull it.
    static Wave Noise(float ms, float lowPass = 1, uint32_t seed = 1);
    // A low drum-like hit: a sine falling quickly in pitch.
    static Wave Thump(float ms, float fromHz = 160, float toHz = 45);
    // A bell: inharmonic partials that fade at different speeds.
    static Wave Chime(float freqHz, float ms);
    // A very short tick.
    static Wave Click(float ms = 18);
    // `count` notes one after the other, every noteMs, each ringing on for ringMs.
    static Wave Arpeggio(std::span<const float> freqsHz, float noteMs, float ringMs, Waveform form);
    // Beeps of the same tone with silence between them.
    static Wave Beeps(float freqHz, int count, float beepMs, float gapMs, Waveform form = Waveform::Square);

    // Adds b (times gain) into a from sample offset atMs on; a grows as needed.
    static void MixInto(Wave& a, const Wave& b, float atMs = 0, float gain = 1);
    static Wave Scaled(Wave w, float gain);
    // Scales to the given peak, ramps the first and last milliseconds to avoid clicks, and
    // converts. An all-silent wave stays silent.
    static std::vector<int16_t> ToPcm(const Wave& w, float peak = 0.7f);
};

}  // namespace platform
