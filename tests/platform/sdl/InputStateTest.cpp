/*
 * Feeds an InputState by hand and checks its flags from frame to frame. BeginFrame clears down,
 * up, backPressed and resized, while held and quitRequested carry over, so each test begins a
 * frame, injects events and then looks.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace platform {
namespace {

TEST(InputState, PressDragReleaseAcrossFrames) {
    InputState in;
    in.BeginFrame();
    in.InjectPointer(PointerAction::Press, {10, 20});
    EXPECT_TRUE(in.down);
    EXPECT_TRUE(in.held);
    EXPECT_FALSE(in.up);

    in.BeginFrame();
    EXPECT_FALSE(in.down) << "down lasts one frame";
    EXPECT_TRUE(in.held);
    in.InjectPointer(PointerAction::Move, {30, 40});
    EXPECT_EQ(in.position, Vec2(30, 40));

    in.BeginFrame();
    in.InjectPointer(PointerAction::Release, {35, 45});
    EXPECT_TRUE(in.up);
    EXPECT_FALSE(in.held);
    EXPECT_EQ(in.position, Vec2(35, 45));

    in.BeginFrame();
    EXPECT_FALSE(in.up);
}

TEST(InputState, TapWithinOneFrameShowsBothEdges) {
    InputState in;
    in.BeginFrame();
    in.InjectPointer(PointerAction::Press, {5, 5});
    // The release does not take back down: both edges stay set until the next BeginFrame, so a
    // game that looks once per frame does not miss a quick tap.
    in.InjectPointer(PointerAction::Release, {5, 5});
    EXPECT_TRUE(in.down);
    EXPECT_TRUE(in.up);
    EXPECT_FALSE(in.held);
}

TEST(InputState, StrayReleaseIsNotAClick) {
    InputState in;
    in.BeginFrame();
    // No press came before it, so neither the up flag nor the position may change.
    in.InjectPointer(PointerAction::Release, {50, 50});
    EXPECT_FALSE(in.up);
    EXPECT_EQ(in.position, Vec2()) << "ignored entirely";
}

TEST(InputState, BackAndResizeLastOneFrameQuitStays) {
    InputState in;
    in.BeginFrame();
    in.InjectBack();
    in.InjectQuit();
    in.InjectResize(600, 1000);
    EXPECT_TRUE(in.backPressed);
    EXPECT_TRUE(in.resized);
    EXPECT_EQ(in.width, 600);
    in.BeginFrame();
    EXPECT_FALSE(in.backPressed);
    EXPECT_FALSE(in.resized);
    EXPECT_TRUE(in.quitRequested);
    in.InjectResize(600, 1000);
    EXPECT_FALSE(in.resized) << "the same size is no resize";
    // The whole event is dropped, so the last usable width of 600 remains.
    in.InjectResize(0, 1000);
    EXPECT_FALSE(in.resized) << "a minimised window has no size to draw at";
    EXPECT_EQ(in.width, 600);
}

}  // namespace
}  // namespace platform
