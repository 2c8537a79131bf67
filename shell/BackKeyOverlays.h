#pragma once
// The back key closes the top-most open overlay before anything else: the withdrawal
// records, the withdrawal screen, the reward dialog, the limited-time shell, the treasure
// box and the menu's settings panel, in that order from the top. It closes one the way the
// player would, through its close button; an overlay whose close button is not live just
// now (the box while it deals) keeps the key to itself.
//
// Only with none of them open do the scenes' back-key tables act (BackDeviceGame,
// BackDeviceStart).
namespace BackKeyOverlays {

// Presses the close button of the top-most open overlay; false when none is open.
bool CloseTop();

}  // namespace BackKeyOverlays
