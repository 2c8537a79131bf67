/*
 * Checks that clip recipes are made in order on a worker thread and that each result can be taken
 * once. Take blocks until its clip is ready, whereas Made only asks, so the tests use Made to look
 * at progress without changing it. The gated recipe holds the worker still where a test needs a
 * clip to be unfinished.
 */
#include <gtest/gtest.h>

#include "platform/audio/ClipMaker.h"
#include "tests/platform/audio/GatedRecipe.h"

namespace platform {
namespace {

std::vector<int16_t> Ramp() {
    std::vector<int16_t> s(1000);
    // Each sample differs from its neighbours, so a shifted, cut or swapped clip would not compare
    // equal.
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(i);
    return s;
}

TEST(ClipMaker, HandsEachRecipesSamplesOverOnceInAnyOrderOfTaking) {
    ClipMaker maker({Ramp, audio_test::QuarterSecondClip, Ramp});
    ASSERT_EQ(maker.Count(), 3);
    EXPECT_EQ(maker.Take(1), audio_test::QuarterSecondClip()) << "waits for the one asked for";
    EXPECT_TRUE(maker.Made(0)) << "made in order";
    EXPECT_EQ(maker.Take(2), Ramp());
    EXPECT_EQ(maker.Take(0), Ramp());
    EXPECT_TRUE(maker.Take(0).empty()) << "taken once";
    EXPECT_TRUE(maker.Take(3).empty()) << "no such recipe";
}

TEST(ClipMaker, NothingIsMadeWhileARecipeBeforeItRuns) {
    // Closed before the maker exists, because its worker may start on the gated recipe at once and
    // would slip through an open gate.
    audio_test::CloseGate();
    ClipMaker maker({audio_test::GatedClip, Ramp});
    EXPECT_FALSE(maker.Made(0));
    EXPECT_FALSE(maker.Made(1));
    audio_test::OpenGate();
    EXPECT_EQ(maker.Take(1), Ramp());
    EXPECT_EQ(maker.Take(0).size(), audio_test::kGatedSamples);
}

TEST(ClipMaker, GoesWithoutTakingWhatItMade) {
    // Joined in the destructor, whatever was or was not taken (a sanitizer run sees leaks).
    for (int i = 0; i < 20; ++i) ClipMaker maker({Ramp, Ramp, Ramp});
    ClipMaker maker({Ramp});
    EXPECT_EQ(maker.Take(0), Ramp());
}

}  // namespace
}  // namespace platform
