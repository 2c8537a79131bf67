#pragma once
// The art of the game's effects, painted white (tinted when drawn) unless named for a
// colour: "chip" (a break's fragment), "ring" (a break's ring, a blast's shockwave),
// "streak" (a ball's trail, faint at its tail end, on the left), "spark" (a soft dot),
// "confetti" (a paper strip), "disc_large" (the revive countdown's smooth disc) and "lesson_hand" (the first
// lesson's pointing hand, in colour).
namespace platform {
class SpriteAtlas;
}

namespace EffectArt {

void Paint(platform::SpriteAtlas& atlas);

}  // namespace EffectArt
