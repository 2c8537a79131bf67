/*
 * Builds sound effects as buffers of float samples and converts them to 16-bit PCM. Most
 * generators step a phase through Shape and multiply the result by Envelope, and the richer
 * effects layer such waves with MixInto. Sums may leave [-1, 1] on the way, because the level is
 * only normalised in ToPcm, the last step. Nothing is remembered between calls; the noise state
 * lives in a local Lcg.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Phase in [0, 1) to a wave value in [-1, 1].
float Shape(Synth::Waveform form, float phase) {
    switch (form) {
        case Synth::Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Synth::Waveform::Triangle:
            // The triangle starts at its top: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Synth::Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Synth::Waveform::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0;
}

// Rises linearly over the attack, then falls exponentially to about -60 dB at the end.
float Envelope(int i, int n, int attack) {
    // An attack of 0 starts at full level. An attack of 4 samples rises 0, 0.25, 0.5, 0.75 and
    // then stays at 1.
    const float rise = attack > 0 && i < attack ? float(i) / float(attack) : 1.0f;
    // Reaches exactly 1 at the last sample; a one-sample wave keeps 0 instead of dividing by zero.
    const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    return rise * std::exp(-6.9f * t);
}

// A small fixed generator: the same noise on every machine.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits and maps the other 24 onto [-1, 1): 0 gives -1 and 2^23 gives 0.
        return float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
    }
};

}  // namespace

int Synth::SamplesFor(float ms) {
    // Rounds to the nearest sample, so 2 ms (88.2) gives 88. Negative durations become 0 and lead
    // to empty waves.
    return std::max(0, int(std::lround(ms * kSampleRate / 1000.0f)));
}

Synth::Wave Synth::Tone(Waveform form, float freqHz, float ms, float attackMs) {
    const int n = SamplesFor(ms), attack = SamplesFor(attackMs);
    Wave w(static_cast<size_t>(n));
    float phase = 0;
    const float step = freqHz / kSampleRate;
    for (int i = 0; i < n; ++i) {
        w[size_t(i)] = Shape(form, phase) * Envelope(i, n, attack);
        phase += step;
        // Keeping only the fraction holds the phase in Shape's range and stops float precision
        // from wearing away over a long tone.
        phase -= std::floor(phase);
    }
    return w;
}

Synth::Wave Synth::Blip(float freqHz, float ms) {
    // A touch of the octave above makes a sine sound less like a test tone.
    Wave w = Tone(Waveform::Sine, freqHz, ms, 2);
    MixInto(w, Tone(Waveform::Sine, freqHz * 2, ms * 0.5f, 2), 0, 0.25f);
    return w;
}

Synth::Wave Synth::Pluck(float freqHz, float ms, uint32_t seed) {
    const int n = SamplesFor(ms);
    // The line holds one period, so its length sets the pitch: 440 Hz gives 100.2, rounded to 100
    // samples. The 20 Hz floor limits it to 2205 samples, and the minimum of 2 gives each sample a
    // neighbour.
    const int period = std::max(2, int(std::lround(kSampleRate / std::max(freqHz, 20.0f))));
    Wave line(static_cast<size_t>(period));
    Lcg rng{seed};
    for (float& s : line) s = rng.Next();
    Wave w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The line is read as a ring: with a period of 100, sample 100 reads slot 0 again, which
        // by then holds its damped value.
        const size_t at = size_t(i % period), next = size_t((i + 1) % period);
        const float s = line[at];
        w[size_t(i)] = s * Envelope(i, n, 0);
        // Averaging neighbours is the string's damping: highs die first.
        line[at] = 0.5f * (s + line[next]) * 0.996f;
    }
    return w;
}

Synth::Wave Synth::Sweep(Waveform form, float fromHz, float toHz, float ms) {
    const int n = SamplesFor(ms), attack = SamplesFor(3);
    Wave w(static_cast<size_t>(n));
    float phase = 0;
    const float ratio = toHz / fromHz;
    for (int i = 0; i < n; ++i) {
        const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
        // Equal times give equal pitch ratios: from 200 to 800 Hz the midpoint is 200 * 4^0.5 =
        // 400 Hz. Both frequencies need to be above 0.
        const float f = fromHz * std::pow(ratio, t);
        w[size_t(i)] = Shape(form, phase) * Envelope(i, n, attack);
        // Adding up each sample's own step keeps the phase continuous while the frequency changes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
    }
    return w;
}

Synth::Wave Synth::Noise(float ms, float lowPass, uint32_t seed) {
    const int n = SamplesFor(ms);
    lowPass = std::clamp(lowPass, 0.01f, 1.0f);
    Wave w(static_cast<size_t>(n));
    Lcg rng{seed};
    float y = 0;
    for (int i = 0; i < n; ++i) {
        // Moves y the given fraction of the way to each new noise value. At 1 it copies the noise;
        // at 0.1 a jump from 0 to 1 gives 0.1, then 0.19, which smooths fast changes.
        y += lowPass * (rng.Next() - y);
        w[size_t(i)] = y * Envelope(i, n, SamplesFor(1));
    }
    return w;
}

Synth::Wave Synth::Thump(float ms, float fromHz, float toHz) {
    const int n = SamplesFor(ms);
    Wave w(static_cast<size_t>(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        // In seconds, not a share of the length, so the drop takes equally long for any ms. With
        // the default pitches it is near 87 Hz after 1/30 s.
        const float t = float(i) / kSampleRate;
        // The pitch drops within the first tens of milliseconds, as a drum head's does.
        const float f = toHz + (fromHz - toHz) * std::exp(-t * 30.0f);
        w[size_t(i)] = std::sin(kTwoPi * phase) * Envelope(i, n, SamplesFor(2));
        phase += f / kSampleRate;
        phase -= std::floor(phase);
    }
    return w;
}

Synth::Wave Synth::Chime(float freqHz, float ms) {
    Wave w = Tone(Waveform::Sine, freqHz, ms, 2);
    // Envelope stretches its fade over the given length, so a shorter partial also dies faster.
    MixInto(w, Tone(Waveform::Sine, freqHz * 2.76f, ms * 0.6f, 2), 0, 0.4f);
    MixInto(w, Tone(Waveform::Sine, freqHz * 5.40f, ms * 0.3f, 1), 0, 0.2f);
    return w;
}

Synth::Wave Synth::Click(float ms) {
    Wave w = Noise(ms, 0.6f, 7);
    MixInto(w, Tone(Waveform::Sine, 2200, ms, 0.5f), 0, 0.6f);
    return w;
}

Synth::Wave Synth::Arpeggio(std::span<const float> freqsHz, float noteMs, float ringMs, Waveform form) {
    Wave w;
    // Notes overlap when ringMs exceeds noteMs: three notes 100 ms apart, ringing for 300 ms, end
    // at 500 ms.
    for (size_t i = 0; i < freqsHz.size(); ++i)
        MixInto(w, Tone(form, freqsHz[i], ringMs, 4), noteMs * float(i));
    return w;
}

Synth::Wave Synth::Beeps(float freqHz, int count, float beepMs, float gapMs, Waveform form) {
    Wave w;
    for (int i = 0; i < count; ++i) {
        // A flat beep with short ramps: an alarm holds its level instead of fading.
        const int n = SamplesFor(beepMs), ramp = std::max(1, std::min(SamplesFor(5), n / 2));
        Wave beep(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // The nearer end decides the level: with n = 1000 and a ramp of 221 it is 0 at samples
            // 0 and 999, and 1 from 221 to 778.
            const float edge = std::min({1.0f, float(k) / float(ramp), float(n - 1 - k) / float(ramp)});
            beep[size_t(k)] = Shape(form, std::fmod(float(k) * freqHz / kSampleRate, 1.0f)) * edge;
        }
        // MixInto fills the gap before each beep with zeros; no gap follows the last one.
        MixInto(w, beep, float(i) * (beepMs + gapMs));
    }
    return w;
}

void Synth::MixInto(Wave& a, const Wave& b, float atMs, float gain) {
    const size_t at = size_t(SamplesFor(atMs));
    // Grows but never shrinks a, so an empty wave is a valid start.
    if (a.size() < at + b.size()) a.resize(at + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[at + i] += b[i] * gain;
}

Synth::Wave Synth::Scaled(Wave w, float gain) {
    for (float& s : w) s *= gain;
    return w;
}

std::vector<int16_t> Synth::ToPcm(const Wave& w, float peak) {
    // At most half the clip, so the ramps cannot overlap. A one-sample clip gets no ramp.
    const int n = int(w.size()), ramp = std::min(SamplesFor(2), n / 2);
    // Ramp first, then scale: a clip that is loudest in its first milliseconds still
    // reaches the peak.
    Wave shaped = w;
    for (int i = 0; i < ramp; ++i) {
        const float edge = float(i) / float(ramp);
        shaped[size_t(i)] *= edge;
        shaped[size_t(n - 1 - i)] *= edge;
    }
    float maxAbs = 0;
    for (float s : shaped) maxAbs = std::max(maxAbs, std::fabs(s));
    // Quiet clips are raised as well as loud ones lowered: a maximum of 0.5 with peak 0.7 gives a
    // gain of 1.4. Near silence the gain is 0, which avoids a division by zero.
    const float gain = maxAbs > 1e-9f ? std::clamp(peak, 0.0f, 1.0f) / maxAbs : 0.0f;
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float v = std::clamp(shaped[size_t(i)] * gain, -1.0f, 1.0f);
        out[size_t(i)] = int16_t(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace platform
