#pragma once
// The one owner of the play field's global state: the statics its classes keep (the
// controller's level lists and counts, the balls' volley counters, the level-end flags,
// the static events, the player data store's memory). Every play scene start and every
// test fixture resets them here, so no caller keeps its own list of what to reset.
namespace PlayfieldState {

// What a new play scene starts from. The state carried from scene to scene (the level
// chosen, the ball count, the start-ball table, the board lists, the level-end flags) and
// the listeners of objects that live across scenes are kept; the balls' volley counters
// and speed factor, which a scene left in mid-volley would carry over, are reset.
void ResetForScene();

// Everything, as at program start: the above, the state carried between scenes, every
// static event's listeners and the player data store's balance, red dot and listeners.
// For test fixtures, before and after each test.
void ResetAll();

}  // namespace PlayfieldState
