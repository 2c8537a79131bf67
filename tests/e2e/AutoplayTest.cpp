// The autoplay bot through the real binary: shipped levels played to a win with fixed
// seeds (the teaching levels and a spread over the curve), a level that cannot be won,
// and command lines the bot refuses, each answered with one result line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using nlohmann::json;

// The tests assert line.is_object() before reading keys, because looking up a key in a const json
// that is null is not allowed; a run without its single result line has to stop the test there.
struct BotAnswer {
    e2e::Run run;
    json line;  // the one result line; null when there was not exactly one
};

// Parses the program's standard output into JSON lines and keeps the line only if it stands alone.
// Two lines leave `line` null just as none does, so the callers' is_object() check also holds the
// bot to a single answer.
BotAnswer Autoplay(const std::filesystem::path& dir, const std::string& args) {
    BotAnswer answer;
    answer.run = e2e::Volley(dir, args);
    const std::vector<json> lines = e2e::JsonLines(answer.run.out);
    if (lines.size() == 1) answer.line = lines.front();
    return answer;
}

TEST(Autoplay, WinsTheTeachingLevelsAndASpreadOfTheCurve) {
    const auto dir = e2e::FreshDir("autoplay-sample");
    for (int level : {1, 2, 3, 4, 5, 60, 180, 300, 420, 500}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const BotAnswer answer = Autoplay(dir, "--autoplay " + std::to_string(level) + " --seed 1");
        ASSERT_EQ(answer.run.status, 0) << answer.run.out << answer.run.err;
        ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
        const json& line = answer.line;
        EXPECT_EQ(line["result"], "win") << line.dump();
        EXPECT_EQ(line["level"], level);
        EXPECT_EQ(line["seed"], 1);
        EXPECT_GE(line["turns"].get<int>(), 1);
        EXPECT_GT(line["score"].get<int>(), 0);
        EXPECT_GE(line["stars"].get<int>(), 1);
        EXPECT_LE(line["stars"].get<int>(), 3);
        EXPECT_GT(line["bricks"].get<int>(), 0);
        EXPECT_EQ(line["bricksLeft"], 0);
        EXPECT_GT(line["simSeconds"].get<double>(), 0);
    }
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const auto dir = e2e::FreshDir("autoplay-seed");
    const BotAnswer first = Autoplay(dir, "--autoplay 60 --seed 7");
    const BotAnswer second = Autoplay(dir, "--autoplay 60 --seed 7");
    ASSERT_TRUE(first.line.is_object() && second.line.is_object()) << first.run.out << second.run.out;
    // The values are compared as parsed JSON, with no tolerance for simSeconds: two runs that
    // differ by the smallest step of game time count as different games.
    for (const char* key : {"result", "turns", "score", "stars", "simSeconds"})
        EXPECT_EQ(first.line[key], second.line[key]) << key;
}

// What the bot logs of every volley: the direction it fired, exactly, and the score and
// bricks left once the board is at rest again.
struct VolleyLog {
    // Kept as the text of the log and not turned into numbers, so that a replay passes on the very
    // characters the bot wrote and loses nothing to rounding.
    std::vector<std::string> directions;
    // Entry i of this list and of bricksLeft is the board after volley i + 1.
    std::vector<int> scores;
    std::vector<int> bricksLeft;
};

// Picks the volleys out of the program's error output by two patterns, in the order they were
// logged, and passes over other lines. A volley without a resting line adds a direction but no
// score, so the lists can differ in length.
VolleyLog ReadVolleys(const std::string& err) {
    VolleyLog log;
    const std::regex fired(R"(autoplay: volley \d+ of \d+ balls towards (\S+))");
    const std::regex rested(R"(autoplay: the volley made \d+ hits; score (\d+), bricks left (\d+))");
    std::smatch m;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, fired)) log.directions.push_back(m[1]);
        if (std::regex_search(line, m, rested)) {
            log.scores.push_back(std::stoi(m[1]));
            log.bricksLeft.push_back(std::stoi(m[2]));
        }
    }
    return log;
}

// Builds the value of --fire-list from the first `count` directions: with a count of 2, the list
// a, b, c gives "a,b". The count must not exceed the list, as the index is not checked.
std::string Joined(const std::vector<std::string>& directions, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? "," : "") + directions[i];
    return list;
}

TEST(Autoplay, AReplayOfTheDirectionsFiredPlaysTheSameGame) {
    const auto dir = e2e::FreshDir("autoplay-replay");
    const BotAnswer game = Autoplay(dir, "--autoplay 60 --seed 7");
    ASSERT_TRUE(game.line.is_object()) << game.run.out;
    ASSERT_EQ(game.line["result"], "win");
    const VolleyLog log = ReadVolleys(game.run.err);
    const auto turns = static_cast<size_t>(game.line["turns"].get<int>());
    ASSERT_EQ(log.directions.size(), turns) << game.run.err;
    // Score lines may be one fewer than the turns, since the volley that ends the game needs none
    // here. The loop below reads at most entry turns - 2, which this keeps in range.
    ASSERT_GE(log.scores.size(), turns - 1);
    // At least three turns make 1 and turns - 1 two different prefixes; a game of two would replay
    // k = 1 twice.
    ASSERT_GE(turns, 3u);

    // After k volleys the replay's board stands as the game's did: the same score, the same
    // bricks left, the level still going on.
    for (size_t k : {size_t{1}, turns - 1}) {
        SCOPED_TRACE(k);
        const BotAnswer replay =
            Autoplay(dir, "--autoplay 60 --seed 7 --fire-list " + Joined(log.directions, k));
        ASSERT_TRUE(replay.line.is_object()) << replay.run.out << replay.run.err;
        EXPECT_EQ(replay.line["result"], "open") << replay.line.dump();
        EXPECT_EQ(replay.line["turns"], k);
        EXPECT_EQ(replay.line["score"], log.scores[k - 1]);
        EXPECT_EQ(replay.line["bricksLeft"], log.bricksLeft[k - 1]);
        EXPECT_GE(replay.line["lowRows"].get<int>(), replay.line["bottomRow"].get<int>());
    }
    // All of them: the same win, to the game second.
    const BotAnswer whole =
        Autoplay(dir, "--autoplay 60 --seed 7 --fire-list " + Joined(log.directions, turns));
    ASSERT_TRUE(whole.line.is_object()) << whole.run.out;
    for (const char* key : {"result", "turns", "score", "stars", "simSeconds"})
        EXPECT_EQ(whole.line[key], game.line[key]) << key;
}

TEST(Autoplay, TheLookaheadPlaysALevelToItsEndAndKeepsToTheSeed) {
    const auto dir = e2e::FreshDir("autoplay-lookahead");
    const BotAnswer first = Autoplay(dir, "--autoplay 20 --seed 1 --lookahead 4");
    const BotAnswer second = Autoplay(dir, "--autoplay 20 --seed 1 --lookahead 4");
    ASSERT_TRUE(first.line.is_object() && second.line.is_object()) << first.run.out << first.run.err;
    EXPECT_EQ(first.line["result"], "win") << first.line.dump();
    // Without this phrase in the log, the test would pass just as well if the option were accepted
    // and then ignored.
    EXPECT_NE(first.run.err.find("played out best"), std::string::npos);
    for (const char* key : {"result", "turns", "score", "stars", "simSeconds"})
        EXPECT_EQ(first.line[key], second.line[key]) << key;
}

TEST(Autoplay, ALevelOutOfReachIsALoseWithItsReason) {
    // One ball against a 999 that comes down in three turns.
    auto c = e2e::WriteLevels("autoplay-lose",
                              {{7,
                                {e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty,
                                 ".    .    .    .    1/999 .    .    .    .", e2e::kEmpty, e2e::kEmpty}}},
                              1);
    // c.args does not serve here: it carries --level, which the bot refuses beside --autoplay, so
    // the resource folder is passed by hand. The level number must be 7, the only one written.
    const BotAnswer answer =
        Autoplay(c.dir, "--autoplay 7 --seed 1 --resource-dir '" + (c.dir / "levels").string() + "'");
    // A lost game is still a game played, so the exit status is 0 as for a win; 1 and 2 go with
    // the refusals of the next test.
    ASSERT_EQ(answer.run.status, 0) << answer.run.err;
    ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
    EXPECT_EQ(answer.line["result"], "lose");
    EXPECT_EQ(answer.line["stars"], 0);
    EXPECT_EQ(answer.line["bricksLeft"], 1);
    EXPECT_GE(answer.line["turns"].get<int>(), 3);
    EXPECT_FALSE(answer.line["reason"].get<std::string>().empty());
}

TEST(Autoplay, RefusesWhatItCannotPlayWithOneLine) {
    const auto dir = e2e::FreshDir("autoplay-refused");
    struct Case {
        std::string args;
        int status;
        std::string reasonHas;
    };
    // Status 2 goes with arguments the bot rejects as such, status 1 with level 9999, whose
    // command line is well formed but which cannot be played. Each reason must name the option or
    // value concerned.
    const std::vector<Case> cases = {
        {"--autoplay 0", 2, "level number"},
        {"--autoplay x", 2, "level number"},
        {"--autoplay 3 --level 4", 2, "--level"},
        {"--autoplay 3 --dump-state", 2, "--dump-state"},
        {"--autoplay 9999 --seed 1", 1, "9999"},
        {"--autoplay 3 --lookahead 9", 2, "--lookahead"},
        {"--autoplay 3 --lookahead 2 --aim-noise 3", 2, "--lookahead"},
        {"--autoplay 3 --fire-list 1,2", 2, "--fire-list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const BotAnswer answer = Autoplay(dir, c.args);
        EXPECT_EQ(answer.run.status, c.status) << answer.run.err;
        ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
        EXPECT_EQ(answer.line["result"], "error");
        EXPECT_NE(answer.line["reason"].get<std::string>().find(c.reasonHas), std::string::npos)
            << answer.line.dump();
        // A refusal's result line has no count of turns, not even 0.
        EXPECT_FALSE(answer.line.contains("turns"));
    }
    // The bot's options without the bot: a player's game refuses them.
    for (const char* args : {"--lookahead 2 --frames 1", "--fire-list 0x1p+0:0x1p+0 --frames 1"}) {
        SCOPED_TRACE(args);
        const e2e::Run run = e2e::Volley(dir, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("only with --autoplay"), std::string::npos) << run.err;
    }
}

}  // namespace
