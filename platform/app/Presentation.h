#pragma once
// What the runner needs from the presentation layer (window or headless surface, input
// devices, drawing, widgets). The runner owns one; without one (the pure logic runs of
// the autoplay bot and the engine tests) nothing is drawn and pointer commands go nowhere.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Script.h"

namespace platform {

class GameObject;

class Presentation {
public:
    virtual ~Presentation() = default;
    // Reads the devices (windowed) before each frame.
    virtual void PollInput() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void InjectPointer(PointerPhase phase, Vec2 screenPixels) = 0;
    virtual void InjectBack() = 0;
    virtual Vec2 WorldToScreen(Vec2 world) const = 0;
    // Draws the current frame (and shows it, in a window).
    virtual void Draw() = 0;
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Clicks the button on this object as a player would; false with a reason when it
    // has none, or it is switched off or not interactable.
    virtual bool Click(GameObject& object, std::string& error) = 0;
    // Adds what the widgets on the object show: text, fill amount, slider value.
    virtual void Describe(GameObject& object, nlohmann::json& out) const = 0;
};

}  // namespace platform
