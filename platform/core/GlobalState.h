#pragma once
// The one owner of global state. Every mutable static of the game registers its reset
// where it is defined, in one line beside it:
//
//   const platform::GlobalReset kResetLevelUnlock{"SelectLevel::levelUnlock", [] { SelectLevel::levelUnlock =
//   0; }};
//
// and ResetGlobalState() puts them all back as at program start: test fixtures call it
// before and after each test, and so may a start that wants a fresh game. A static that
// registers no reset is a static that a second run in the same process inherits.
#include <string>
#include <vector>

namespace platform {

class GlobalReset {
public:
    GlobalReset(const char* name, void (*reset)());
};

// Runs every registered reset, in the order they were registered.
void ResetGlobalState();
// The names registered, for the tests.
std::vector<std::string> GlobalStateNames();

}  // namespace platform
