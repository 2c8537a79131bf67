/*
 * Checks that named state sections are merged into an existing JSON object, that a repeated name
 * replaces the earlier builder, and that clearing drops them all. The sections are static state,
 * so the test clears them first and last.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/StateSections.h"

namespace platform {
namespace {

TEST(StateSections, ASectionAddedAgainIsReplacedInPlaceAndClearForgetsAll) {
    StateSections::Clear();
    int builds = 0;
    // Counts its calls so that the test can prove a replaced builder is not run.
    StateSections::Add("play", [&builds] {
        ++builds;
        return nlohmann::json{{"level", 1}};
    });
    StateSections::Add("ball", [] { return nlohmann::json(3); });
    // The scene is built again: its section reads the new scene.
    StateSections::Add("play", [] { return nlohmann::json{{"level", 2}}; });

    nlohmann::json snapshot = {{"frame", 7}};
    StateSections::BuildInto(snapshot);
    EXPECT_EQ(snapshot, (nlohmann::json{{"frame", 7}, {"play", {{"level", 2}}}, {"ball", 3}}));
    EXPECT_EQ(builds, 0);

    StateSections::Clear();
    nlohmann::json empty = nlohmann::json::object();
    StateSections::BuildInto(empty);
    EXPECT_EQ(empty, nlohmann::json::object());
}

}  // namespace
}  // namespace platform
