#pragma once
// The reward screens' sprites, painted in code at start-up like the rest of the game's art.
namespace platform {
class SpriteAtlas;
}

namespace RewardArt {

// "bean" (the balance's coin), "hongbao" (a red packet), "baoxiang" (a closed treasure
// box), "prop_fire", "prop_bomb", "prop_incball", "bubble", "hand", "airdrop", "clock",
// "lucky", "red_dot".
void Paint(platform::SpriteAtlas& atlas);

}  // namespace RewardArt
