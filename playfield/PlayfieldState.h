#pragma once
// What a play scene start resets of the play field's statics. Everything, as at program
// start, is platform::ResetGlobalState(): each static registers its reset beside it.
namespace PlayfieldState {

// What a new play scene starts from. The state carried from scene to scene (the level
// chosen, the ball count, the start-ball table, the board lists, the level-end flags) and
// the listeners of objects that live across scenes are kept; the balls' volley counters
// and speed factor, which a scene left in mid-volley would carry over, are reset.
void ResetForScene();

}  // namespace PlayfieldState
