#pragma once
// A behaviour that takes messages sent to its object by name from outside the game (the
// phone's Java side, or its desktop stand-in). The runner hands them over between frames,
// one at a time.
#include <string>
#include <string_view>

namespace platform {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // False when the method is not one this target has.
    virtual bool OnMessage(std::string_view method, const std::string& payload) = 0;
};

}  // namespace platform
