/*
 * Holds the one shared input state, created on first use.
 */
#include "platform/input/Input.h"

namespace platform {

InputState& Input() {
    static InputState state;
    return state;
}

}  // namespace platform
