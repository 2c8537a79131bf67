#pragma once
// A headless UI scene: an engine, the frame's input, an event system and one canvas on a
// 540 x 960 screen (half the layout's 1080 x 1920, so one canvas unit is half a pixel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Screen.h"
#include "platform/input/InputState.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/UiBuilder.h"

namespace platform::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
protected:
    UiTest() : savedWidth_(Screen::width), savedHeight_(Screen::height) {
        SetScreen(540, 960);
        canvas = UiBuilder::MakeCanvas("Canvas").Object();
    }
    ~UiTest() override {
        Screen::width = savedWidth_;
        Screen::height = savedHeight_;
    }

    static void SetScreen(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }

    // One frame each, as a finger would: the input is fed, then the engine runs.
    void Frame() {
        input.BeginFrame();
        engine.Frame(kFrame);
    }
    void Press(Vec2 p) { Step(PointerAction::Press, p); }
    void Move(Vec2 p) { Step(PointerAction::Move, p); }
    void Release(Vec2 p) { Step(PointerAction::Release, p); }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }

    // The screen centre of a UI object.
    static Vec2 CenterOf(GameObject* object) {
        Rect r = object->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    // Counts the clicks of a button into a log line per click.
    void Watch(GameObject* buttonObject, std::vector<std::string>& log) {
        std::string name = buttonObject->Name();
        buttonObject->GetComponent<Button>()->onClick.Add(&log, [&log, name] { log.push_back(name); });
    }

    Engine engine;
    InputState input;
    EventSystem events{engine, input};
    GameObject* canvas = nullptr;

private:
    void Step(PointerAction action, Vec2 p) {
        input.BeginFrame();
        input.InjectPointer(action, p);
        engine.Frame(kFrame);
    }
    int savedWidth_;
    int savedHeight_;
};

}  // namespace platform::testing
