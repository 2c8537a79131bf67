#include "shell/services/GameSounds.h"

#include <array>
#include <filesystem>

#include "platform/audio/ClipFile.h"
#include "platform/audio/Synth.h"
#include "platform/foundation/Log.h"
#include "shell/services/ProgramFiles.h"

namespace GameSounds {

namespace {

using platform::Synth;
using W = Synth::Waveform;

// Equal-tempered pitches used below.
constexpr float G3 = 196.00f, C4 = 261.63f, E4 = 329.63f, G4 = 392.00f, C5 = 523.25f, E5 = 659.25f,
                G5 = 783.99f, A5 = 880.00f, C6 = 1046.50f, E6 = 1318.51f, G6 = 1567.98f;

Synth::Wave Start() {
    // Two bell notes a fifth apart: bright, welcoming, short enough to repeat per star.
    Synth::Wave w = Synth::Chime(C6, 420);
    Synth::MixInto(w, Synth::Chime(G6, 380), 90, 0.8f);
    return w;
}

Synth::Wave TouchItem() {
    return Synth::Blip(A5, 55);
}

Synth::Wave EndGameFail() {
    const std::array<float, 4> notes = {G4, E4, C4, G3};
    return Synth::Arpeggio(notes, 170, 320, W::Triangle);
}

Synth::Wave Warning() {
    return Synth::Beeps(A5, 3, 110, 90, W::Square);
}

Synth::Wave Button() {
    return Synth::Click(20);
}

Synth::Wave Win() {
    const std::array<float, 5> notes = {C5, E5, G5, C6, E6};
    Synth::Wave w = Synth::Arpeggio(notes, 110, 260, W::Triangle);
    Synth::MixInto(w, Synth::Chime(C6, 500), 110 * 4, 0.5f);
    return w;
}

Synth::Wave TouchBottom() {
    Synth::Wave w = Synth::Thump(200, 220, 70);
    Synth::MixInto(w, Synth::Noise(60, 0.15f, 3), 0, 0.3f);
    return w;
}

Synth::Wave Boom() {
    Synth::Wave w = Synth::Noise(650, 0.35f, 11);
    Synth::MixInto(w, Synth::Thump(500, 140, 38), 0, 1.2f);
    return w;
}

Synth::Wave PlusBall() {
    Synth::Wave w = Synth::Pluck(E5, 120, 5);
    Synth::MixInto(w, Synth::Pluck(C6, 160, 6), 60);
    return w;
}

Synth::Wave Lazer() {
    return Synth::Sweep(W::Saw, 1900, 180, 260);
}

Synth::Wave Broken() {
    Synth::Wave w = Synth::Noise(90, 0.8f, 21);
    Synth::MixInto(w, Synth::Pluck(C5, 140, 9), 0, 0.8f);
    return w;
}

Synth::Wave StarWin() {
    Synth::Wave w = Synth::Chime(E6, 650);
    Synth::MixInto(w, Synth::Chime(G6, 600), 70, 0.7f);
    Synth::MixInto(w, Synth::Chime(C6 * 2, 550), 140, 0.5f);
    return w;
}

// ---- Clips of the game's feel, beside the twelve sources ----

// A level-end star's pop, one a note higher for each star: a bright chime over a soft knock.
template <int Star>
Synth::Wave StarPop() {
    constexpr std::array<float, 3> notes = {C6, E6, G6};
    Synth::Wave w = Synth::Chime(notes[Star], 380);
    Synth::MixInto(w, Synth::Chime(notes[Star] * 2, 260), 20, 0.35f);
    Synth::MixInto(w, Synth::Thump(60, 300, 120), 0, 0.5f);
    return w;
}

// The touch blip a step higher for every hit of a volley that follows closely on the last,
// on a pentatonic run from the plain touch's A5.
template <int Step>
Synth::Wave TouchUp() {
    constexpr std::array<float, 5> notes = {987.77f, 1108.73f, 1318.51f, 1479.98f, 1760.00f};
    return Synth::Blip(notes[Step], 55);
}

// A fire ball's hit: a hiss with a low knock, nothing like the plain blip.
Synth::Wave TouchFire() {
    Synth::Wave w = Synth::Noise(110, 0.45f, 31);
    Synth::MixInto(w, Synth::Thump(90, 260, 90), 0, 0.9f);
    return w;
}

template <Synth::Wave (*Make)()>
std::vector<int16_t> Pcm() {
    return Synth::ToPcm(Make());
}

// ---- Music: two loops of eight beats, made by the same synthesis as the effects ----
// Kept cheap to make (one oscillator a note): they are the last clips made at start-up,
// and a program that quits waits for the clip being made.

// Two beats on one chord: a plucked bass on the root at each beat, a soft triangle note
// of the chord on each off-beat. `tempo` is milliseconds per beat.
void Chord(Synth::Wave& w, float atMs, float tempo, float root, std::array<float, 3> chord, float bright) {
    for (int beat = 0; beat < 2; ++beat) {
        const float at = atMs + tempo * float(beat);
        Synth::MixInto(w, Synth::Pluck(root / 2, tempo * 0.9f, uint32_t(beat + 3)), at, 0.55f);
        Synth::MixInto(w, Synth::Tone(W::Triangle, chord[size_t(beat)], tempo * 0.8f, 6), at + tempo / 2,
                       0.18f * bright);
        Synth::MixInto(w, Synth::Tone(W::Sine, chord[2], tempo * 0.4f, 4), at + tempo * 0.75f, 0.1f * bright);
    }
}

Synth::Wave Loop(float tempo, const std::array<std::array<float, 4>, 4>& chords, float bright) {
    const size_t length = size_t(Synth::SamplesFor(tempo * 8));
    Synth::Wave w(length, 0.0f);
    for (int c = 0; c < 4; ++c) {
        const auto& chord = chords[size_t(c)];
        Chord(w, tempo * 2 * float(c), tempo, chord[0], {chord[1], chord[2], chord[3]}, bright);
    }
    // The last notes ring past the end: cut to eight beats so the loop repeats in time.
    w.resize(length);
    return w;
}

// The menu: slow, warm, C - Am - F - G.
Synth::Wave Menu() {
    return Loop(560,
                {{{C4, E5, G5, C6},
                  {220.0f, E5, A5, C6},
                  {174.61f, 698.46f, A5, C6},
                  {G3 * 2, G5, 987.77f, 1174.66f}}},
                0.8f);
}

// Play: a little quicker and brighter, Am - F - C - G.
Synth::Wave Play() {
    return Loop(460,
                {{{220.0f, E5, A5, C6},
                  {174.61f, 698.46f, A5, C6},
                  {C4, E5, G5, C6},
                  {G3 * 2, G5, 987.77f, 1174.66f}}},
                1.0f);
}

// The music sits well under the effects (and is turned down further under a dialog).
constexpr float kMusicPeak = 0.22f;

template <Synth::Wave (*Make)()>
std::vector<int16_t> MusicPcm() {
    return Synth::ToPcm(Make(), kMusicPeak);
}

// The game's source names, in the order its sound service lists them. The first to be
// made is the first a level plays (soundStart, as the board comes in).
constexpr std::array<platform::ClipRecipe, 12> kRecipes = {{
    {"soundStart", Pcm<Start>},
    {"soundTouchItem", Pcm<TouchItem>},
    {"soundEndGameFail", Pcm<EndGameFail>},
    {"soundWarning", Pcm<Warning>},
    {"soundButton", Pcm<Button>},
    {"soundWin", Pcm<Win>},
    {"soundTouchBottom", Pcm<TouchBottom>},
    {"soundBoom", Pcm<Boom>},
    {"soundPlusBall", Pcm<PlusBall>},
    {"soundLazer", Pcm<Lazer>},
    {"soundBroken", Pcm<Broken>},
    {"soundStarWin", Pcm<StarWin>},
}};

constexpr std::array<platform::ClipRecipe, 11> kFeelRecipes = {{
    {"soundStarPop1", Pcm<StarPop<0>>},
    {"soundStarPop2", Pcm<StarPop<1>>},
    {"soundStarPop3", Pcm<StarPop<2>>},
    {"soundTouchUp1", Pcm<TouchUp<0>>},
    {"soundTouchUp2", Pcm<TouchUp<1>>},
    {"soundTouchUp3", Pcm<TouchUp<2>>},
    {"soundTouchUp4", Pcm<TouchUp<3>>},
    {"soundTouchUp5", Pcm<TouchUp<4>>},
    {"soundTouchFire", Pcm<TouchFire>},
    {"musicMenu", MusicPcm<Menu>},
    {"musicPlay", MusicPcm<Play>},
}};

}  // namespace

std::vector<NamedClip> Feel() {
    std::vector<NamedClip> set;
    set.reserve(kFeelRecipes.size());
    for (const platform::ClipRecipe& r : kFeelRecipes) set.push_back({r.name, r.make()});
    return set;
}

std::vector<NamedClip> Set() {
    std::vector<NamedClip> set;
    set.reserve(kRecipes.size());
    for (const platform::ClipRecipe& r : kRecipes) set.push_back({r.name, r.make()});
    return set;
}

int AddTo(platform::SoundDevice& device) {
    return AddFrom(device, ProgramFiles::BesideProgram(kBakedFileName), ProgramFiles::OwnStamp());
}

int AddFrom(platform::SoundDevice& device, const std::string& bakedPath, const std::string& stamp) {
    std::error_code ec;
    if (!bakedPath.empty() && !stamp.empty() && std::filesystem::exists(bakedPath, ec)) {
        std::vector<platform::BakedClip> clips;
        std::string why;
        // Taken only whole: every recipe's clip, the sources' then the feel's, in order. A
        // device that plays nothing takes their lengths alone.
        const bool samples = device.KeepsSamples();
        bool whole = platform::ClipFile::Load(bakedPath, stamp, clips, why, samples) &&
                     clips.size() == kRecipes.size() + kFeelRecipes.size();
        for (size_t i = 0; whole && i < clips.size(); ++i)
            whole = clips[i].name ==
                    (i < kRecipes.size() ? kRecipes[i].name : kFeelRecipes[i - kRecipes.size()].name);
        if (whole) {
            int taken = 0;
            for (platform::BakedClip& c : clips)
                taken += (samples ? device.AddClip(c.name, std::move(c.samples))
                                  : device.AddClipOfLength(c.name, c.length))
                             .Valid();
            return taken;
        }
        platform::Log::Error("sounds: the baked sounds are not used, making them: " +
                             (why.empty() ? bakedPath + " holds other clips" : why));
    }
    // The sources first: a level's first sound is one of them.
    return device.AddClipsLater(kRecipes) + device.AddClipsLater(kFeelRecipes);
}

bool Bake(const std::string& path, const std::string& stamp, std::string& error) {
    std::vector<platform::BakedClip> clips;
    for (NamedClip& c : Set()) clips.push_back({std::move(c.name), std::move(c.samples)});
    for (NamedClip& c : Feel()) clips.push_back({std::move(c.name), std::move(c.samples)});
    return platform::ClipFile::Save(path, stamp, clips, error);
}

}  // namespace GameSounds
