/*
 * Hands made-up SDL events to an SdlInput and checks what it writes into an InputState. Most tests
 * call Handle directly through Send, while one goes through SDL's event queue and Pump. The mouse,
 * the first finger and the back keys are turned into the same few fields, and window events become
 * a resize or a move to the background. One-frame flags are cleared with BeginFrame between the
 * steps.
 */
#include <gtest/gtest.h>

#include "HeadlessVideo.h"
#include "platform/sdl/SdlInput.h"

namespace platform {
namespace {

class SdlInputTest : public testing::HeadlessVideoTest {
protected:
    void SetUp() override {
        // The base must run first, because SdlInput is built on the video it creates.
        HeadlessVideoTest::SetUp();
        input = std::make_unique<SdlInput>(state, *video);
        state.BeginFrame();
    }
    void Send(const SDL_Event& e) { input->Handle(e); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates have to go into the member that belongs to the
        // event type: motion for a move, button for a press or release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    // Declared before input, so it is destroyed after it: input writes to this state. The video
    // belongs to the base class and outlives both.
    InputState state;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, StartsWithTheDrawingSize) {
    EXPECT_EQ(state.width, 540);
    EXPECT_EQ(state.height, 960);
}

TEST_F(SdlInputTest, LeftMouseButtonIsThePointer) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(state.down);
    EXPECT_EQ(state.position, Vec2(100, 200));
    Send(Mouse(SDL_MOUSEMOTION, 110, 220));
    EXPECT_EQ(state.position, Vec2(110, 220));
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 230));
    EXPECT_TRUE(state.up);
    EXPECT_FALSE(state.held);

    state.BeginFrame();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(state.down) << "other buttons are not the pointer";
    // SDL marks mouse events that it makes out of touches with this id. The finger event is
    // handled itself, so counting this one would press twice.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(state.down) << "a touch dressed up as a mouse click is not counted twice";
}

TEST_F(SdlInputTest, FirstFingerIsThePointerInDrawnPixels) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(state.down);
    // Fractions are scaled by the drawing size: 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(state.position, Vec2(270, 240));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    EXPECT_EQ(state.position, Vec2(270, 240)) << "a second finger does not steer";
    Send(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.5f));
    EXPECT_EQ(state.position, Vec2(54, 480));
    Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_TRUE(state.held) << "lifting the second finger does not release";
    Send(Finger(SDL_FINGERUP, 7, 0.1f, 0.5f));
    EXPECT_TRUE(state.up);
    EXPECT_FALSE(state.held);

    state.BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 8, 1.0f, 1.0f));
    EXPECT_TRUE(state.down) << "after the first finger lifts, the next one steers";
    // The far edge maps to the full size, one past the last pixel (539, 959), so code that uses
    // the position as an index must allow for it.
    EXPECT_EQ(state.position, Vec2(540, 960));
}

TEST_F(SdlInputTest, BackKeysQuitAndResize) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        // Clears the flag set by the key before, so that each key has to set it anew.
        state.BeginFrame();
        Send(Key(k));
        EXPECT_TRUE(state.backPressed) << k;
    }
    state.BeginFrame();
    Send(Key(SDLK_ESCAPE, 1));
    Send(Key(SDLK_a));
    EXPECT_FALSE(state.backPressed) << "held-key repeats and other keys are not back";

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 600;
    resize.window.data2 = 1000;
    Send(resize);
    EXPECT_TRUE(state.resized);
    EXPECT_EQ(state.width, 600);
    EXPECT_FALSE(state.quitRequested);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(state.quitRequested);
}

TEST_F(SdlInputTest, PumpReadsQueuedEvents) {
    SDL_Event e = Key(SDLK_ESCAPE);
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so
    // anything but 1 fails here.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event m = Mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    ASSERT_EQ(SDL_PushEvent(&m), 1);
    input->Pump();
    EXPECT_TRUE(state.backPressed);
    EXPECT_TRUE(state.down);
    EXPECT_EQ(state.position, Vec2(40, 50));
}

TEST_F(SdlInputTest, LosingTheFocusOrMinimisingIsTheBackgroundForOneFrameOfChange) {
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    Send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(state.inBackground);
    EXPECT_TRUE(state.backgroundChanged);
    Send(window(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
    // A second sign of the same state neither cancels the change nor counts as another.
    EXPECT_TRUE(state.backgroundChanged);
    state.BeginFrame();
    EXPECT_TRUE(state.inBackground);
    EXPECT_FALSE(state.backgroundChanged);
    Send(window(SDL_WINDOWEVENT_RESTORED));
    Send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(state.inBackground);
    EXPECT_TRUE(state.backgroundChanged);
    // Out and back within one frame: nothing changed for the game.
    state.BeginFrame();
    Send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(state.inBackground);
    // The change is judged against the state at the start of the frame, so a loss and a gain
    // within it cancel out.
    EXPECT_FALSE(state.backgroundChanged);
}

}  // namespace
}  // namespace platform
