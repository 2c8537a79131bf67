#pragma once
// Counts the allocations SDL makes for itself (and the text rasteriser through it), by
// putting counting functions in front of SDL's own before main runs. Linking this file
// installs them for the whole program.
namespace platform::testing {

// SDL's allocations since the program started; take the difference around what is measured.
long SdlAllocationCount();

// False when SDL refused the counting functions (then the count stays 0).
bool SdlAllocationsCounted();

}  // namespace platform::testing
