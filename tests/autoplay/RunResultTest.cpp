/*
 * Tests the JSON line that reports one autoplay run. Played builds a filled-in result for an
 * outcome, ResultLine turns it into text, and each test parses the text back to check the keys and
 * values. The keys depend on the outcome: a win has the run's numbers, a loss adds the reason, and
 * an error keeps only what is needed to name the run and its failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/RunResult.h"

using autoplay::Outcome;
using autoplay::ResultLine;
using autoplay::RunResult;

namespace {

// An outcome other than Win gets the values of a loss; the error test replaces the reason
// afterwards.
RunResult Played(Outcome outcome) {
    RunResult r;
    r.level = 12;
    r.seed = 4000000000u;  // above the signed range
    r.outcome = outcome;
    r.reason = outcome == Outcome::Win ? "" : "a square reached the bottom";
    r.turns = 17;
    r.score = 2450;
    r.stars = outcome == Outcome::Win ? 2 : 0;
    // The two times have more than three decimals on purpose: 88.41249 must come out as 88.412,
    // and 0.6128 as 0.613, which shows rounding rather than cutting off.
    r.simSeconds = 88.41249;
    r.wallSeconds = 0.6128;
    r.bricks = 40;
    r.bricksLeft = outcome == Outcome::Win ? 0 : 3;
    r.comeBacks = 1;
    return r;
}

// ordered_json keeps the keys as they stand in the text, where plain json would sort them, so
// comparing this list also checks their order.
std::vector<std::string> Keys(const nlohmann::ordered_json& line) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) keys.push_back(key);
    return keys;
}

const std::vector<std::string> kPlayedKeys = {"level",  "seed",       "result",     "turns",
                                              "score",  "stars",      "simSeconds", "wallSeconds",
                                              "bricks", "bricksLeft", "comeBacks"};

}  // namespace

TEST(ResultLineTest, WinIsOneLineOfTheRunsNumbers) {
    const std::string text = ResultLine(Played(Outcome::Win));
    // There is no line break at all, not even at the end.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto line = nlohmann::ordered_json::parse(text);
    // The exact list of keys also proves that a win carries no reason.
    EXPECT_EQ(Keys(line), kPlayedKeys);
    EXPECT_EQ(line["level"], 12);
    EXPECT_EQ(line["seed"].get<uint32_t>(), 4000000000u);
    EXPECT_EQ(line["result"], "win");
    EXPECT_EQ(line["turns"], 17);
    EXPECT_EQ(line["score"], 2450);
    EXPECT_EQ(line["stars"], 2);
    EXPECT_DOUBLE_EQ(line["simSeconds"].get<double>(), 88.412);
    EXPECT_DOUBLE_EQ(line["wallSeconds"].get<double>(), 0.613);
    EXPECT_EQ(line["bricks"], 40);
    EXPECT_EQ(line["bricksLeft"], 0);
    EXPECT_EQ(line["comeBacks"], 1);
}

TEST(ResultLineTest, LoseAddsWhatEndedIt) {
    const auto line = nlohmann::ordered_json::parse(ResultLine(Played(Outcome::Lose)));
    std::vector<std::string> keys = kPlayedKeys;
    // The reason comes last, behind the keys of a win.
    keys.push_back("reason");
    EXPECT_EQ(Keys(line), keys);
    EXPECT_EQ(line["result"], "lose");
    EXPECT_EQ(line["reason"], "a square reached the bottom");
    EXPECT_EQ(line["bricksLeft"], 3);
}

TEST(ResultLineTest, ErrorCarriesOnlyLevelSeedResultAndReason) {
    // The turns, score and other numbers are filled in here too, so the key check below shows that
    // they are left out and not merely unset.
    RunResult r = Played(Outcome::Error);
    // The bytes ff and fe never occur in UTF-8, and the JSON library by default throws when asked
    // to write such text. The space after \xfe is needed: b, a and d are hex digits and would
    // otherwise be read into the escape.
    r.reason = "cannot read \"levels/12.json\": \xff\xfe bad bytes";
    const std::string text = ResultLine(r);
    const auto line = nlohmann::ordered_json::parse(text);  // the stray bytes do not break it
    EXPECT_EQ(Keys(line), (std::vector<std::string>{"level", "seed", "result", "reason"}));
    EXPECT_EQ(line["result"], "error");
    EXPECT_EQ(line["level"], 12);
    const std::string reason = line["reason"];
    // Finding the text at position 0 means the reason starts with it. The readable parts on both
    // sides must survive; what replaces the bad bytes is left open.
    EXPECT_EQ(reason.rfind("cannot read \"levels/12.json\": ", 0), 0u);
    EXPECT_NE(reason.find(" bad bytes"), std::string::npos);
}
