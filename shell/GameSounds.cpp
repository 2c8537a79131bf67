/*
 * Twelve short sound effects are put together from synthesised tones and noise, turned into PCM
 * samples and handed to the sound device. AddTo looks for a baked file beside the art and passes
 * its path to AddFrom, which takes the clips from that file when they match the recipe table and
 * otherwise gives the device the recipes themselves. Bake writes such a file from Set, which runs
 * the same recipes. The table's names and order therefore tie writing and loading together.
 */
#include "shell/GameSounds.h"

#include <array>
#include <filesystem>

#include "platform/audio/ClipFile.h"
#include "platform/audio/Synth.h"
#include "platform/foundation/Log.h"
#include "shell/BakedArt.h"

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
    // The offset 110 * 4 is the arpeggio's step times four, so the chime comes in with the fifth
    // and last note. Change the step in both places.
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

// Three chimes climb E6, G6 and C6 * 2 (2093 Hz, an octave above C6), entering at 0, 70 and 140,
// each mixed in softer than the one before.
Synth::Wave StarWin() {
    Synth::Wave w = Synth::Chime(E6, 650);
    Synth::MixInto(w, Synth::Chime(G6, 600), 70, 0.7f);
    Synth::MixInto(w, Synth::Chime(C6 * 2, 550), 140, 0.5f);
    return w;
}

// Taking the wave function as a template argument makes each Pcm<...> a plain function without
// arguments or state, which the constexpr recipe table can point to.
template <Synth::Wave (*Make)()>
std::vector<int16_t> Pcm() {
    return Synth::ToPcm(Make());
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

}  // namespace

std::vector<NamedClip> Set() {
    std::vector<NamedClip> set;
    set.reserve(kRecipes.size());
    for (const platform::ClipRecipe& r : kRecipes) set.push_back({r.name, r.make()});
    return set;
}

int AddTo(platform::SoundDevice& device) {
    const std::string art = BakedArt::DefaultPath();
    // An empty art path has to stay empty: joined with the file name it would become a relative
    // path, looked up in the working directory.
    const std::string baked =
        art.empty() ? std::string() : (std::filesystem::path(art).parent_path() / kBakedFileName).string();
    return AddFrom(device, baked, BakedArt::OwnStamp());
}

int AddFrom(platform::SoundDevice& device, const std::string& bakedPath, const std::string& stamp) {
    std::error_code ec;
    // With no path, no stamp or no file, the recipes are used without an error in the log. The
    // error_code form keeps a failed lookup from throwing.
    if (!bakedPath.empty() && !stamp.empty() && std::filesystem::exists(bakedPath, ec)) {
        std::vector<platform::BakedClip> clips;
        std::string why;
        // Taken only whole: every recipe's clip, in the recipes' order.
        bool whole =
            platform::ClipFile::Load(bakedPath, stamp, clips, why) && clips.size() == kRecipes.size();
        // The sizes were compared first, so the index stays inside kRecipes; the loop ends at the
        // first name that differs.
        for (size_t i = 0; whole && i < clips.size(); ++i) whole = clips[i].name == kRecipes[i].name;
        if (whole) {
            int taken = 0;
            for (platform::BakedClip& c : clips)
                taken += device.AddClip(c.name, std::move(c.samples)).Valid();
            return taken;
        }
        platform::Log::Error("sounds: the baked sounds are not used, making them: " +
                             (why.empty() ? bakedPath + " holds other clips" : why));
    }
    return device.AddClipsLater(kRecipes);
}

bool Bake(const std::string& path, const std::string& stamp, std::string& error) {
    std::vector<platform::BakedClip> clips;
    // The temporary from Set lives until the loop ends, so its names and samples can be moved out.
    for (NamedClip& c : Set()) clips.push_back({std::move(c.name), std::move(c.samples)});
    return platform::ClipFile::Save(path, stamp, clips, error);
}

}  // namespace GameSounds
