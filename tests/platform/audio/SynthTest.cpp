/*
 * Measures generated waves to check pitch, length, loudness and mixing, without comparing them to
 * stored samples. PitchHz counts zero crossings and suits plain tones; AutocorrelationPitchHz
 * compares a wave with a delayed copy of itself and suits sounds whose overtones add crossings of
 * their own. Both take a window in seconds, cut off at the end of the wave, and Rms takes one in
 * samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/Synth.h"

namespace platform {
namespace {

// Pitch from the rate of upward zero crossings over [from, to) seconds.
double PitchHz(const Synth::Wave& w, double from, double to) {
    const size_t a = size_t(from * Synth::kSampleRate),
                 b = std::min(w.size(), size_t(to * Synth::kSampleRate));
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at the one before.
    // One upward crossing is one period.
    for (size_t i = a + 1; i < b; ++i) crossings += w[i - 1] < 0 && w[i] >= 0;
    return crossings / (double(b - a) / Synth::kSampleRate);
}

// Pitch as the lag of the strongest self-similarity, for sounds rich in overtones.
double AutocorrelationPitchHz(const Synth::Wave& w, double from, double to) {
    const size_t a = size_t(from * Synth::kSampleRate),
                 b = std::min(w.size(), size_t(to * Synth::kSampleRate));
    size_t bestLag = 0;
    double best = 0;
    // The lags tried bound the pitch that can be found: at 44100 samples a second, 20 means 2205
    // Hz and 999 about 44 Hz.
    for (size_t lag = 20; lag < 1000 && a + lag < b; ++lag) {
        double sum = 0;
        for (size_t i = a; i + lag < b; ++i) sum += double(w[i]) * w[i + lag];
        // Longer lags have fewer products to add up, so the mean is compared and not the sum.
        sum /= double(b - a - lag);
        // A strict comparison keeps the shorter of two equally good lags, which is one period and
        // not a multiple of it.
        if (sum > best) best = sum, bestLag = lag;
    }
    // Pitch comes in steps of whole lags: 220 Hz is a lag of about 200, read back as 220.5. Zero
    // means no lag gave a positive match.
    return bestLag ? double(Synth::kSampleRate) / double(bestLag) : 0;
}

double Rms(const Synth::Wave& w, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(w[i]) * w[i];
    // The range must not be empty, or this divides by zero.
    return std::sqrt(sum / double(to - from));
}

TEST(Synth, ToneHasItsPitchAndLengthAndFadesOut) {
    const Synth::Wave w = Synth::Tone(Synth::Waveform::Sine, 440, 500);
    EXPECT_EQ(w.size(), 22050u);
    EXPECT_NEAR(PitchHz(w, 0.0, 0.4), 440, 6);
    EXPECT_GT(Rms(w, 0, 2205), 10 * Rms(w, w.size() - 2205, w.size())) << "the end is much quieter";
}

TEST(Synth, SweepAndArpeggioMoveThePitchTheirWay) {
    const Synth::Wave zap = Synth::Sweep(Synth::Waveform::Square, 2000, 200, 400);
    EXPECT_GT(PitchHz(zap, 0.0, 0.05), 3 * PitchHz(zap, 0.3, 0.4));

    const std::array<float, 3> up = {300, 450, 600};
    const Synth::Wave rising = Synth::Arpeggio(up, 150, 150, Synth::Waveform::Sine);
    // Each note lasts 150 ms, and both windows lie inside a single note, the first and the third.
    EXPECT_NEAR(PitchHz(rising, 0.01, 0.12), 300, 15);
    EXPECT_NEAR(PitchHz(rising, 0.31, 0.42), 600, 20);
    EXPECT_EQ(rising.size(), size_t(Synth::SamplesFor(450)));
}

TEST(Synth, NoiseIsTheSameForTheSameSeed) {
    EXPECT_EQ(Synth::Noise(50, 1, 3), Synth::Noise(50, 1, 3));
    EXPECT_NE(Synth::Noise(50, 1, 3), Synth::Noise(50, 1, 4));
}

TEST(Synth, PluckRingsAtItsPitch) {
    const Synth::Wave w = Synth::Pluck(220, 300);
    EXPECT_NEAR(AutocorrelationPitchHz(w, 0.05, 0.2), 220, 5);
}

TEST(Synth, ToPcmScalesToThePeakWithoutClicks) {
    // Scaled far beyond full range, so the peak below shows that ToPcm fits the wave to the level
    // asked for: half of 32767 is about 16384.
    Synth::Wave loud = Synth::Scaled(Synth::Tone(Synth::Waveform::Square, 100, 100, 0), 5);
    const std::vector<int16_t> pcm = Synth::ToPcm(loud, 0.5f);
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak, 16384, 2);
    EXPECT_EQ(pcm.front(), 0) << "ramped in";
    EXPECT_EQ(pcm.back(), 0) << "ramped out";
    // A square wave would start at full height. Ten samples in, the ramp must still hold it under
    // a quarter of the peak.
    EXPECT_LT(std::abs(int(pcm[10])), 16384 / 4);

    // The peak here is zero, so scaling to it must not divide by it.
    const std::vector<int16_t> silent = Synth::ToPcm(Synth::Wave(100, 0.0f));
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t s) { return s == 0; }));
}

TEST(Synth, MixIntoGrowsAndAdds) {
    Synth::Wave a(10, 0.25f);
    // The offset is in milliseconds, and this one equals five samples. Ten samples from there need
    // 15 in total; where the waves overlap the sum is 0.25 + 2 * 0.5 = 1.25, and past the old end
    // only the added 1.0 remains.
    Synth::MixInto(a, Synth::Wave(10, 0.5f), 1000.0f * 5 / Synth::kSampleRate, 2);
    ASSERT_EQ(a.size(), 15u);
    EXPECT_FLOAT_EQ(a[4], 0.25f);
    EXPECT_FLOAT_EQ(a[5], 1.25f);
    EXPECT_FLOAT_EQ(a[12], 1.0f);
}

}  // namespace
}  // namespace platform
