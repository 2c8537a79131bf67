/*
 * Runs the game as a separate process and judges it from outside, by its exit status, its output
 * and the files it leaves behind. Each test takes a directory from FreshDir, passes options and
 * mostly a short script, and checks the status before relying on the output. State comes back as
 * JSON lines, pictures as a PNG read back through SDL_image. Where a test starts the game twice in
 * one directory, what the first run left there is still present for the second.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Screenshot.h"
#include "VolleyProcess.h"

TEST(Runner, ScriptRunsToItsEndAndPrintsSnapshots) {
    auto dir = e2e::FreshDir("snapshot");
    auto run = e2e::Volley(dir, "--seed 3 --dump-state",
                           "# set a preference, let time pass, look\n"
                           "set b 7\n"
                           "set name 关卡\n"
                           "waitsec 0.5\n"
                           "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;  // the script's snapshot and the final dump
    const auto& snap = lines[0];
    EXPECT_EQ(snap["scene"], 1);
    // Half a second of waiting is 30 frames, so each frame advances the game's time by 1/60 s: 30
    // / 60 = 0.5.
    EXPECT_EQ(snap["frame"], 30);
    EXPECT_NEAR(snap["time"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(snap["prefs"]["b"], 7);
    EXPECT_EQ(snap["prefs"]["name"], "关卡");
}

TEST(Runner, PreferencesSurviveARestart) {
    auto dir = e2e::FreshDir("restart");
    ASSERT_EQ(e2e::Volley(dir, "", "set b 12\n").status, 0);
    // The same directory is passed again and nothing sets b this time, so the 12 can only come
    // from what the first run saved.
    auto run = e2e::Volley(dir, "--frames 1 --dump-state");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // printed.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["prefs"]["b"], 12);
}

TEST(Runner, BadScriptsStopWithTheLineNamed) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The first line of each script is valid, so the message must count lines from 1 and name the
    // second.
    const Case cases[] = {
        {"wait 1\nfly away\n", "script line 2: unknown command 'fly'"},
        {"wait 2\nclick Nowhere/Button\n",
         "script line 2: click Nowhere/Button: no active object at this path"},
    };
    for (const Case& c : cases) {
        auto dir = e2e::FreshDir("bad");
        auto run = e2e::Volley(dir, "", c.script);
        EXPECT_NE(run.status, 0) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(Runner, ScreenshotShowsTheDemoBoard) {
    auto dir = e2e::FreshDir("shot");
    auto png = dir / "frame.png";
    auto run = e2e::Volley(dir, "--demo --seed 1", "wait 10\nscreenshot " + png.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const e2e::Image shot = e2e::LoadRgba(png);
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // A borrowed pointer: shot has to outlive it and the lambda that captures it.
    SDL_Surface* image = shot.get();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    auto pixel = [image](int x, int y) { return e2e::PixelAt(*image, x, y); };
    // The square in the second column of the top row holds a 2: green (0x35c27a). Its
    // centre is at world (-3.15, 4.5), 56.5 pixels a unit from the middle of the screen;
    // look a little off centre, beside the number.
    auto green = pixel(92 - 14, 226 - 14);
    // 540 / 2 - 3.15 * 56.5 gives x = 92, and 960 / 2 - 4.5 * 56.5 gives y = 226. Each channel may
    // be off by 12.
    EXPECT_NEAR(green[0], 0x35, 12);
    EXPECT_NEAR(green[1], 0xc2, 12);
    EXPECT_NEAR(green[2], 0x7a, 12);
    // The number itself is drawn in white on it.
    int whiteish = 0;
    // Scans 24 by 32 pixels around that centre. The square's own green has a red value of 0x35,
    // far below 230, so only the digit's pixels count.
    for (int y = 210; y < 242; ++y)
        for (int x = 80; x < 104; ++x) whiteish += pixel(x, y)[0] > 230 && pixel(x, y)[1] > 230 ? 1 : 0;
    EXPECT_GT(whiteish, 20);
}

TEST(Runner, HeadlessDemoReportsAndStops) {
    auto dir = e2e::FreshDir("demo");
    auto run = e2e::Volley(dir, "--demo --seed 5");
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the fixed words are matched, so the number of squares broken is free to change.
    EXPECT_NE(run.out.find("demo: 24 balls"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("squares broken in 10 s"), std::string::npos) << run.out;
}

TEST(Runner, TheCommandLineIsReadWhole) {
    auto dir = e2e::FreshDir("cli");
    // A mistyped option is refused, not ignored.
    auto mistyped = e2e::VolleyPlain(dir, "--frobnicate 3 --frames 5");
    EXPECT_EQ(mistyped.status, 2);
    EXPECT_NE(mistyped.err.find("volley: unknown option --frobnicate"), std::string::npos) << mistyped.err;
    // The help names the screen size as it is typed.
    auto help = e2e::VolleyPlain(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screen WxH "), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("WxH:"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--verbose"), std::string::npos) << help.out;
}

TEST(Runner, DebugLinesGoToTheLogFileAndToStandardErrorOnlyWhenVerbose) {
    auto dir = e2e::FreshDir("verbose");
    auto plain = e2e::VolleyPlain(dir, "--frames 30");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err.find("[debug]"), std::string::npos) << plain.err;
    // Read before the verbose run starts in the same directory, so the debug line found here was
    // written without the option.
    const std::string log = e2e::ReadAll(dir / "volley.log");
    EXPECT_NE(log.find("[debug] service stand-in: installed"), std::string::npos) << log;
    auto verbose = e2e::VolleyPlain(dir, "--verbose --frames 30");
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[debug] service stand-in: installed"), std::string::npos) << verbose.err;
}
