#pragma once
// The withdrawal screens' sprites (WithdrawalSprites.h), painted at start-up at the
// sizes the screens show them.
namespace platform {
class SpriteAtlas;
}

namespace WithdrawalArt {

void Paint(platform::SpriteAtlas& atlas);

}  // namespace WithdrawalArt
