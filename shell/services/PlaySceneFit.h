#pragma once
// Fits the play scene to the screen when it starts: the camera keeps the board's whole
// width in view on screens narrower than 9:16, and the HUD's top band steps down on
// screens taller than 2:1.
namespace PlaySceneFit {

// Half the board's width with its side walls, and a margin.
inline constexpr float kFieldHalfWidth = 5.15f;

// Adds the fitting to the play scene being built; it takes hold once the scene is in.
void Add();

}  // namespace PlaySceneFit
