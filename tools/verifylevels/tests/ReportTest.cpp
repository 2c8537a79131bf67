/*
 * Builds small sets of attempts by hand and checks what the tally makes of them and how the
 * reports print it. The helpers make attempts and level facts, SmallRun joins them into a run of
 * five levels, and TallyLevels turns such a run into the summary that the Markdown, CSV and
 * failure-line writers take. The page and table tests compare whole texts, so a change to
 * SmallRun, a rounding or a column must be carried through to their expected strings. No bot is
 * started here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/verifylevels/ReportWriter.h"
#include "tools/verifylevels/Tally.h"

using namespace verifylevels;

namespace {

levelgen::LevelStats Stats(int level, int bricks, int rows, int highest, int startBalls) {
    levelgen::LevelStats s;
    s.level = level;
    s.bricks = bricks;
    s.rows = rows;
    s.highest = highest;
    s.startBalls = startBalls;
    return s;
}

// The score is tied to the stars only to give it a plausible value; the tests in this file check
// turns and stars.
Attempt Win(int level, int seed, int turns, int stars) {
    Attempt a;
    a.level = level;
    a.seed = seed;
    a.outcome = Outcome::Win;
    a.turns = turns;
    a.score = 100 * stars;
    a.stars = stars;
    return a;
}

// Starts from a win, so a lose can carry stars. That lets a test prove that the tally ignores the
// stars of an attempt that was not won.
Attempt Lose(int level, int seed, int turns, int stars, std::string reason) {
    Attempt a = Win(level, seed, turns, stars);
    a.outcome = Outcome::Lose;
    a.reason = std::move(reason);
    return a;
}

// A timeout is a lose with the flag set, and any other failure is an error. Turns and stars keep
// their defaults, as the bot never reported them.
Attempt Failed(int level, int seed, std::string reason, bool timedOut = false) {
    Attempt a;
    a.level = level;
    a.seed = seed;
    a.outcome = timedOut ? Outcome::Lose : Outcome::Error;
    a.timedOut = timedOut;
    a.reason = std::move(reason);
    return a;
}

// Five levels that show every kind of verdict: a pass with a lose, a fail with a timeout
// and a crash, an unreadable level, a pass with a bot error, and a tie (which fails).
std::vector<LevelInput> SmallRun() {
    // Each entry holds the level, its facts, the problem, the bot's attempts and the human-like
    // attempts. The last list stays empty throughout, which is why the expected pages show dashes
    // in the human columns.
    std::vector<LevelInput> levels(5);
    levels[0] = {2,
                 Stats(2, 10, 9, 5, 3),
                 {},
                 {Win(2, 1, 10, 3), Win(2, 2, 12, 2), Lose(2, 3, 8, 1, "a square reached the bottom")},
                 {}};
    levels[1] = {3,
                 Stats(3, 20, 12, 9, 5),
                 {},
                 {Win(3, 1, 20, 1), Failed(3, 2, "timeout", true), Failed(3, 3, "crashed (SIGSEGV)")},
                 {}};
    // A level that could not be read has no facts and no attempts, only a problem. It still has to
    // appear in the reports and count as failing.
    levels[2] = {4, std::nullopt, "mapdata4: the key list has 81 entries, the value list only 80", {}, {}};
    levels[3] = {5,
                 Stats(5, 30, 15, 40, 8),
                 {},
                 {Win(5, 1, 30, 2), Failed(5, 2, "bot error: no such level"), Win(5, 3, 28, 3)},
                 {}};
    levels[4] = {6, Stats(6, 31, 15, 41, 8), {}, {Lose(6, 1, 5, 0, "lost"), Win(6, 2, 40, 1)}, {}};
    return levels;
}

// The page prints the command as it stands and builds its sentence from the seeds and the timeout,
// so the 3 and the 1 have to agree with the text.
RunInfo Info() {
    return {"verifylevels --volley volley --first 2 --last 6 --seeds 3 --timeout 1", 3, 1};
}

}  // namespace

TEST(Tally, ALevelPassesWhenWonInMoreThanHalfOfItsAttempts) {
    struct Case {
        int wins, losses;
        bool passed;
    };
    // The majority is strict: 2 of 3 passes, 1 of 2 does not. No attempts at all also fails, which
    // keeps an unplayed level from passing.
    const Case cases[] = {{2, 1, true}, {1, 1, false}, {3, 0, true},
                          {1, 0, true}, {0, 0, false}, {1, 2, false}};
    for (const Case& c : cases) {
        LevelInput input{7, Stats(7, 1, 1, 1, 1), {}, {}, {}};
        int seed = 1;
        for (int i = 0; i < c.wins; ++i) input.attempts.push_back(Win(7, seed++, 3, 1));
        for (int i = 0; i < c.losses; ++i) input.attempts.push_back(Lose(7, seed++, 3, 0, "lost"));
        const Summary summary = TallyLevels({input}, 25);
        EXPECT_EQ(summary.levels[0].passed, c.passed) << c.wins << " won, " << c.losses << " lost";
        EXPECT_EQ(summary.failing.size(), c.passed ? 0u : 1u);
    }
    // Winning every attempt does not pass a level the game could not even read.
    LevelInput damaged{8, std::nullopt, "no readable level file mapdata8", {Win(8, 1, 3, 1)}, {}};
    EXPECT_FALSE(TallyLevels({damaged}, 25).levels[0].passed);

    // The size depends on how many levels there are, and 250 is the last count that still gets the
    // narrow bands.
    EXPECT_EQ(BandSizeFor(250), 25);
    EXPECT_EQ(BandSizeFor(251), 50);
}

TEST(Tally, MeansAndBands) {
    const Summary summary = TallyLevels(SmallRun(), 2);
    // 3 + 3 + 0 + 3 + 2 attempts, of which 2 + 1 + 0 + 2 + 1 were won.
    EXPECT_EQ(summary.attempts, 11);
    EXPECT_EQ(summary.wins, 6);
    EXPECT_EQ(summary.failing, (std::vector<int>{3, 4, 6}));

    const LevelTally& two = summary.levels[0];
    EXPECT_DOUBLE_EQ(two.meanTurns.value_or(-1), 11);  // the lose's 8 turns do not count
    // The two wins bring 3 + 2 stars, but the sum is divided by all three attempts, so a lose
    // pulls the mean down.
    EXPECT_DOUBLE_EQ(two.meanStars, 5.0 / 3);          // nor does its star
    const LevelTally& three = summary.levels[1];
    // Level 3 has one of each. A timeout is not counted as an error too, yet both are listed among
    // the misses.
    EXPECT_EQ(three.timeouts, 1);
    EXPECT_EQ(three.errors, 1);
    EXPECT_EQ(three.misses.size(), 2u);
    // With no won attempt there is nothing to average, so the mean is absent rather than 0.
    EXPECT_FALSE(summary.levels[2].meanTurns);

    // Bands are aligned on the level numbers and cut to the levels the run holds.
    ASSERT_EQ(summary.bands.size(), 3u);
    EXPECT_EQ(summary.bands[0].first, 2);
    EXPECT_EQ(summary.bands[0].last, 2);
    EXPECT_EQ(summary.bands[1].first, 3);
    EXPECT_EQ(summary.bands[1].last, 4);
    EXPECT_DOUBLE_EQ(summary.bands[1].meanBricks, 20);  // level 4 has no numbers to add
    EXPECT_EQ(summary.bands[2].first, 5);
    EXPECT_EQ(summary.bands[2].last, 6);
    EXPECT_DOUBLE_EQ(summary.bands[2].meanHighest, 40.5);
    // The mean is taken over won attempts, not over levels: 30 + 28 + 40 turns in three wins give
    // 32.7, while averaging the level means 29 and 40 would give 34.5.
    EXPECT_DOUBLE_EQ(summary.bands[2].meanTurns.value_or(-1), 98.0 / 3);
    // Three wins with 2, 3 and 1 stars, spread over the five attempts of levels 5 and 6.
    EXPECT_DOUBLE_EQ(summary.bands[2].meanStars, 6.0 / 5);
}

TEST(Report, MarkdownPage) {
    // Star shares are rounded one by one and need not add up to 100: level 2 shows 33/0/33/33. The
    // error on passing level 5 gets a section of its own, but the ordinary lose on level 2 is not
    // listed. Level 4 adds no attempts, so band 3-4 is won 1 in 3.
    const std::string expected =
        "# Level report\n"
        "\n"
        "Made by `verifylevels --volley volley --first 2 --last 6 --seeds 3 --timeout 1`: the game's "
        "autoplay bot "
        "played every level once with each of the seeds 1 to 3, every attempt in a fresh data folder and "
        "stopped "
        "after 1 s (a timeout counts as a lose). A level passes when it is won in more than half of its "
        "attempts. "
        "Mean turns count won attempts only; mean stars count every attempt, one that was not won keeping "
        "none.\n"
        "\n"
        "## Summary\n"
        "\n"
        "- Levels verified: 5 (2 to 6), 11 attempts\n"
        "- Attempts won: 6/11 (54.5%)\n"
        "- Levels passing: 2/5\n"
        "- Levels won in fewer than most attempts: 3, 4, 6\n"
        "\n"
        "### Failing levels\n"
        "\n"
        "- 3: won 1 of 3; seed 2: timeout; seed 3: error (crashed (SIGSEGV))\n"
        "- 4: not played: mapdata4: the key list has 81 entries, the value list only 80\n"
        "- 6: won 1 of 2; seed 1: lose after 5 turns (lost)\n"
        "\n"
        "### Attempts the bot did not finish on passing levels\n"
        "\n"
        "- 5, seed 2: error (bot error: no such level)\n"
        "\n"
        "### Curve\n"
        "\n"
        "| levels | mean bricks | mean highest number | won | mean turns | mean stars | human won |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n"
        "| 2-2 | 10.0 | 5.0 | 66.7% | 11.0 | 1.67 | - |\n"
        "| 3-4 | 20.0 | 9.0 | 33.3% | 20.0 | 0.33 | - |\n"
        "| 5-6 | 30.5 | 40.5 | 60.0% | 32.7 | 1.20 | - |\n"
        "\n"
        "## Levels\n"
        "\n"
        "| level | bricks | rows | highest number | start balls | won | mean turns | mean stars | stars "
        "0/1/2/3 | "
        "human won | human stars 0/1/2/3 |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
        "| 2 | 10 | 9 | 5 | 3 | 2/3 | 11.0 | 1.67 | 33/0/33/33 | - | - |\n"
        "| 3 | 20 | 12 | 9 | 5 | 1/3 (fails) | 20.0 | 0.33 | 67/33/0/0 | - | - |\n"
        "| 4 | - | - | - | - | not played (fails) | - | 0.00 | - | - | - |\n"
        "| 5 | 30 | 15 | 40 | 8 | 2/3 | 29.0 | 1.67 | 33/0/33/33 | - | - |\n"
        "| 6 | 31 | 15 | 41 | 8 | 1/2 (fails) | 40.0 | 0.50 | 50/50/0/0 | - | - |\n";
    EXPECT_EQ(MarkdownReport(TallyLevels(SmallRun(), 2), Info()), expected);
}

TEST(Report, CsvTable) {
    // Here the star columns are counts, not the percentages of the page. For level 4 unknown
    // values are empty cells while counts are 0, and its problem is quoted because it contains a
    // comma.
    const std::string expected =
        "level,bricks,rows,highest,start_balls,attempts,wins,win_rate,timeouts,errors,mean_turns,mean_stars,"
        "passed,"
        "problem,stars0,stars1,stars2,stars3,human_attempts,human_wins,human_stars0,human_stars1,human_"
        "stars2,"
        "human_stars3\n"
        "2,10,9,5,3,3,2,0.667,0,0,11.00,1.667,1,,1,0,1,1,0,0,0,0,0,0\n"
        "3,20,12,9,5,3,1,0.333,1,1,20.00,0.333,0,,2,1,0,0,0,0,0,0,0,0\n"
        "4,,,,,0,0,,0,0,,0.000,0,\"mapdata4: the key list has 81 entries, the value list only "
        "80\",0,0,0,0,0,0,0,"
        "0,0,0\n"
        "5,30,15,40,8,3,2,0.667,0,1,29.00,1.667,1,,1,0,1,1,0,0,0,0,0,0\n"
        "6,31,15,41,8,2,1,0.500,0,0,40.00,0.500,0,,1,1,0,0,0,0,0,0,0,0\n";
    EXPECT_EQ(CsvReport(TallyLevels(SmallRun(), 2)), expected);
}

// Both the attempts within each level and the levels themselves are mixed, so the tally has to put
// them in order by itself. The generator's fixed seed makes a failure repeatable.
TEST(Report, SameResultsGiveTheSameBytesInAnyOrder) {
    const Summary ordered = TallyLevels(SmallRun(), 2);
    std::vector<LevelInput> shuffled = SmallRun();
    std::mt19937 random(7);
    for (LevelInput& level : shuffled) std::shuffle(level.attempts.begin(), level.attempts.end(), random);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    const Summary again = TallyLevels(shuffled, 2);
    EXPECT_EQ(MarkdownReport(again, Info()), MarkdownReport(ordered, Info()));
    EXPECT_EQ(CsvReport(again), CsvReport(ordered));
}

// A line feed inside a reason would end the list item early, so it becomes a space. The bar and
// the quotes are kept as they are.
TEST(Report, StrangeReasonsCannotBreakThePage) {
    std::vector<LevelInput> levels = {{9,
                                       Stats(9, 1, 1, 1, 1),
                                       {},
                                       {Failed(9, 1, "a | b\nc"), Lose(9, 2, 1, 0, "lost, badly \"twice\"")},
                                       {}}};
    const Summary summary = TallyLevels(levels, 25);
    const std::string md = MarkdownReport(summary, Info());
    EXPECT_NE(md.find("- 9: won 0 of 2; seed 1: error (a | b c); seed 2: lose after 1 turns"),
              std::string::npos)
        << md;
    // The same failures as plain text, one line for each failing level and each closed by a line
    // feed.
    const std::string lines = FailureLines(summary);
    EXPECT_EQ(lines,
              "level 9 fails: won 0 of 2; seed 1: error (a | b c); seed 2: lose after 1 turns (lost, badly "
              "\"twice\")\n");
}

// Two bands against the design curve: one far off it (every human-like attempt a three-star
// win), one on it; the report says which misses, by how much, and where losses happened.
TEST(Report, TheDesignCurveSaysWhichBandsMissIt) {
    // Ten human-like wins with three stars put all three shares at 100%, so this level exceeds
    // every target of its band.
    LevelInput easy{12, Stats(12, 30, 9, 5, 8), {}, {}, {}};
    for (int seed = 1; seed <= 3; ++seed) easy.attempts.push_back(Win(12, seed, 4, 3));
    for (int seed = 1; seed <= 10; ++seed) easy.humanAttempts.push_back(Win(12, seed, 5, 3));
    // Level 60: 16 of 20 won, 9 with two stars or more, 4 of them with three.
    LevelInput onCurve{60, Stats(60, 40, 10, 20, 14), {}, {}, {}};
    for (int seed = 1; seed <= 3; ++seed) onCurve.attempts.push_back(Win(60, seed, 8, 1));
    for (int seed = 1; seed <= 20; ++seed) {
        // Seeds 1 to 4 earn three stars, 5 to 9 two and 10 to 16 one; 17 to 20 lose. That makes
        // 16/20 won, 9/20 with two or more and 4/20 with three.
        const int stars = seed <= 4 ? 3 : seed <= 9 ? 2 : 1;
        if (seed <= 16) {
            onCurve.humanAttempts.push_back(Win(60, seed, 9, stars));
            continue;
        }
        Attempt lost = Lose(60, seed, 11, 0, "a square reached the bottom");
        // A quarter of the bricks is left in each of the four losses, which is where the report's
        // "25% left" comes from.
        lost.bricks = 40;
        lost.bricksLeft = 10;
        onCurve.humanAttempts.push_back(lost);
    }
    // Level 60 is passed first on purpose of order: the targets must still come out by level, and
    // only the two bands that hold a played level appear.
    const Summary summary = TallyLevels({onCurve, easy}, 50);
    ASSERT_EQ(summary.targets.size(), 2u);
    EXPECT_EQ(summary.targets[0].target.first, 11);
    EXPECT_EQ(summary.targets[0].misses,
              (std::vector<std::string>{"won 100.0% (target 90.0%)", "2+ stars 100.0% (target 55.0%)",
                                        "3 stars 100.0% (target 25.0%)"}));
    EXPECT_EQ(summary.targets[1].target.first, 51);
    // Three stars came in 20.0% of the attempts against a target of 18.0%, so a small distance
    // from the target still counts as on the curve.
    EXPECT_TRUE(summary.targets[1].misses.empty());
    // The tally keeps the sum of the shares left, 4 times 0.25, so it has to be divided by the
    // number of losses.
    EXPECT_DOUBLE_EQ(summary.targets[1].human.leftAtLoss / summary.targets[1].human.losses, 0.25);
    // Level 12 is the second of its block, level 60 the boss.
    EXPECT_EQ(summary.humanByBlockPlace[1].attempts, 10);
    // Places count from 0 in blocks of ten: (12 - 1) % 10 is 1 and (60 - 1) % 10 is 9.
    EXPECT_EQ(summary.humanByBlockPlace[9].wins, 16);

    RunInfo run = Info();
    run.humanSeeds = 20;
    run.aimNoise = 3;
    const std::string md = MarkdownReport(summary, run);
    // Figures in parentheses are the targets, and a dash means the band has none for that figure.
    // The star split 20/35/25/20 is 4, 7, 5 and 4 of 20 attempts, the four losses counting as no
    // stars.
    EXPECT_NE(
        md.find("| 51-100 | 80.0% (80.0%) | 45.0% (45.0%) | 20.0% (18.0%) | 20/35/25/20 | 25% left, turn "
                "11.0 | 100.0% (-) | 0.0% (-) | 0/100/0/0 | yes |"),
        std::string::npos)
        << md;
    EXPECT_NE(md.find("Bands that miss the curve: \n\n- 11-50: won 100.0% (target 90.0%); 2+ stars 100.0% "
                      "(target 55.0%); 3 stars 100.0% (target 25.0%)\n"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| 12 | 30 | 9 | 5 | 8 | 3/3 | 4.0 | 3.00 | 0/0/0/100 | 10/10 | 0/0/0/100 |"),
              std::string::npos)
        << md;
    // The strong bot's lookahead is said only when it played with one.
    EXPECT_EQ(md.find("best directions out"), std::string::npos);
    run.strongLookahead = 6;
    EXPECT_NE(MarkdownReport(summary, run).find("playing its 6 best directions out in the real game"),
              std::string::npos);

    // The strong bot's floors: a late band it rarely three-stars misses them.
    LevelInput late{400, Stats(400, 60, 12, 60, 40), {}, {}, {}};
    // All ten attempts are won, but only two with three stars: 20% against a floor of 40%.
    for (int seed = 1; seed <= 10; ++seed) late.attempts.push_back(Win(400, seed, 12, seed <= 2 ? 3 : 1));
    late.humanAttempts.push_back(Win(400, 1, 12, 1));
    const Summary lateSummary = TallyLevels({late}, 50);
    ASSERT_EQ(lateSummary.targets.size(), 1u);
    const std::vector<std::string>& misses = lateSummary.targets[0].misses;
    // Looks for one entry instead of comparing the whole list, because the single human-like
    // attempt can add misses of its own.
    EXPECT_NE(std::find(misses.begin(), misses.end(), "strong bot 3 stars 20.0% (at least 40.0%)"),
              misses.end());
}
