/*
 * Drives the script runner against a fake host and checks what reaches it, then checks the
 * command-line parser. A script text goes through Parse into a runner, Validate looks it over
 * before the first frame, and RunToEnd calls BeforeFrame once a frame until the state is no longer
 * Running. The fake host holds the clock and frame number that the loop advances, and most of its
 * calls append a note to one log. Expected logs therefore pin the order of the effects as well as
 * the frame each fell in. Failures are checked through the runner's state and message instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/Options.h"
#include "platform/app/Script.h"

using namespace platform;

namespace {

// Records what the script did, frame by frame.
class FakeHost : public ScriptHost {
public:
    std::vector<std::string> log;
    double time = 0;
    // Advanced by RunToEnd, not by the host itself; it stamps each note and is what Snapshot
    // reports.
    int frame = 0;
    bool clickOk = true;

    void Pointer(PointerPhase phase, Vec2 p) override {
        const char* n = phase == PointerPhase::Press  ? "press"
                        : phase == PointerPhase::Drag ? "drag"
                                                      : "release";
        // The casts drop any fraction, so expected notes can be written with whole numbers.
        Note(std::string(n) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    // One world unit is 100 pixels, the world origin lies at 270,480 and y is flipped: world 1,-1
    // gives 1*100+270 = 370 and 480+100 = 580.
    Vec2 WorldToScreen(Vec2 w) override { return {w.x * 100 + 270, 480 - w.y * 100}; }
    void Back() override { Note("back"); }
    void Focus(bool lost) override { Note(lost ? "focus lost" : "focus back"); }
    bool Click(const std::string& path, std::string& error) override {
        // A refused click leaves no note; it shows only through the error text, which ends up in
        // the runner's message.
        if (!clickOk)
            error = "not clickable";
        else
            Note("click " + path);
        return clickOk;
    }
    nlohmann::json Describe(const std::string& path) override { return {{"path", path}}; }
    nlohmann::json Snapshot() override { return {{"frame", frame}}; }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    void SetPreference(const std::string& key, const std::string& value) override {
        Note("set " + key + "=" + value);
    }
    double GameTime() override { return time; }
    void Print(const std::string& line) override { Note(line); }

    void Note(const std::string& what) { log.push_back(std::to_string(frame) + ":" + what); }
};

// Runs the script like the game loop does; returns the final state.
ScriptRunner::State RunToEnd(ScriptRunner& runner, FakeHost& host, int maxFrames = 1000) {
    // Frame and time move on only after a frame that left the script Running, so host.frame stays
    // at the frame in which it ended. The cap keeps a script that never ends from hanging the
    // test.
    for (; host.frame < maxFrames; ++host.frame, host.time += 1.0 / 60) {
        ScriptRunner::State s = runner.BeforeFrame();
        if (s != ScriptRunner::State::Running) return s;
    }
    return runner.GetState();
}

}  // namespace

TEST(Script, CommandsRunFrameByFrameAsAPlayerWould) {
    FakeHost host;
    ScriptRunner runner(ScriptRunner::Parse("# a comment\n"
                                            "set b 3\n"
                                            "press 0 0   # world coordinates\n"
                                            "drag screen 10 20\n"
                                            "release 1 -1\n"
                                            "wait 3\n"
                                            "click PanelPause/ButContinue\n"
                                            "snapshot\n"
                                            "focus lost\n"
                                            "focus back\n"),
                        host);
    ASSERT_TRUE(runner.Validate());
    EXPECT_EQ(RunToEnd(runner, host), ScriptRunner::State::Finished);
    // Set shares frame 0 with press, while press, drag and release each end their frame. Wait 3
    // then holds frames 3, 4 and 5, so click, snapshot and focus lost all fall in frame 6, and
    // focus back in frame 7. The drag keeps its 10,20 because screen coordinates skip
    // WorldToScreen.
    EXPECT_EQ(host.log, (std::vector<std::string>{"0:set b=3", "0:press 270,480", "1:drag 10,20",
                                                  "2:release 370,580", "6:click PanelPause/ButContinue",
                                                  "6:{\"frame\":6}", "6:focus lost", "7:focus back"}));
}

TEST(Script, WaitSecondsFollowsGameTime) {
    FakeHost host;
    ScriptRunner runner(ScriptRunner::Parse("waitsec 0.5\nback\n"), host);
    ASSERT_TRUE(runner.Validate());
    RunToEnd(runner, host);
    ASSERT_EQ(host.log.size(), 1u);
    // Thirty steps of 1/60 s make the 0.5 s, so back runs in frame 30.
    EXPECT_EQ(host.log[0], "30:back");
}

TEST(Script, FailuresNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\n\nteleport 1 2\n", "script line 3: unknown command 'teleport'"},
        {"press 1\n", "script line 1: press needs X Y (or: screen X Y)"},
        {"wait x\n", "script line 1: wait needs a frame count"},
        {"focus away\n", "script line 1: focus needs lost or back"},
        {"wait 2\nclick Missing/Button\n", "script line 2: click Missing/Button: not clickable"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        // Only the last case gets as far as a click; the others stop on their own text.
        host.clickOk = false;
        ScriptRunner runner(ScriptRunner::Parse(c.text), host);
        // A script may be turned down by Validate or fail while running; both must leave the same
        // state and kind of message.
        if (runner.Validate()) RunToEnd(runner, host);
        EXPECT_EQ(runner.GetState(), ScriptRunner::State::Failed) << c.text;
        EXPECT_EQ(runner.Message(), c.message) << c.text;
    }
}

TEST(Script, CustomCommandsGetTheRestOfTheLine) {
    FakeHost host;
    std::string got;
    ScriptRunner runner(
        ScriptRunner::Parse(
            "sdk {\"action\":\"toast\",\"jsonData\":\"{\\\"msg\\\":\\\"#1\\\"}\"}\nquit\nwait 5\n"),
        host);
    // The handler receives the text after the command word unsplit. The # inside the JSON must
    // survive, although a # after blanks starts a comment in the first test.
    runner.AddCommand("sdk", [&](const ScriptCommand& c, std::string&) {
        got = c.rest;
        return true;
    });
    ASSERT_TRUE(runner.Validate());
    // Quit has its own end state, distinct from Finished, and is reached without running the wait
    // after it.
    EXPECT_EQ(RunToEnd(runner, host), ScriptRunner::State::Quit);
    EXPECT_EQ(got, "{\"action\":\"toast\",\"jsonData\":\"{\\\"msg\\\":\\\"#1\\\"}\"}");
}

TEST(Script, NoLineHoweverMalformedDoesMoreThanStopTheScriptNamingIt) {
    struct Case {
        const char* text;
        const char* outcome;  // a note of the host, or the failure's message
    };
    const Case cases[] = {
        // Words part at any blank, the value of set at the same blanks.
        {"set\f040 2", "0:set 040=2"},
        {"set\vkey\tone two", "0:set key=one two"},
        {"set key\f\f", "script line 1: set needs KEY VALUE"},
        {"press inf 2", "script line 1: press needs X Y (or: screen X Y)"},
        {"drag screen nan 1", "script line 1: drag needs X Y (or: screen X Y)"},
        {"release 0 2e76", "script line 1: release needs X Y (or: screen X Y)"},  // infinity as a float
        {"waitsec inf", "script line 1: waitsec needs seconds"},
        {"wait 99999999999999999999999", "script line 1: wait needs a frame count"},
        {"\f\v\t", ""},
        {"boom {\"x\":", "script line 1: boom: cannot be carried out (the data is not JSON)"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        ScriptRunner runner(ScriptRunner::Parse(c.text), host);
        // The return type is spelled out because a body that only throws would be deduced as void.
        // The runner must turn the exception into a failure carrying its text.
        runner.AddCommand("boom", [](const ScriptCommand&, std::string&) -> bool {
            throw std::runtime_error("the data is not JSON");
        });
        // Validate accepts even the lines with bad arguments; those fail only when their turn
        // comes to run.
        ASSERT_TRUE(runner.Validate()) << c.text;
        const ScriptRunner::State state = RunToEnd(runner, host);
        if (std::string(c.outcome).starts_with("script line")) {
            EXPECT_EQ(state, ScriptRunner::State::Failed) << c.text;
            EXPECT_EQ(runner.Message(), c.outcome) << c.text;
        } else {
            EXPECT_EQ(state, ScriptRunner::State::Finished) << c.text;
            // An empty outcome means no notes at all, as for the line of blanks; a list holding
            // one empty string would not equal an empty log.
            const std::vector<std::string> notes =
                *c.outcome ? std::vector<std::string>{c.outcome} : std::vector<std::string>{};
            EXPECT_EQ(host.log, notes) << c.text;
        }
    }
}

TEST(Options, ParsesTheCommandLine) {
    const char* argv[] = {"volley", "--headless", "--frames", "120",          "--seed",     "7", "--level",
                          "3",      "--data-dir", "d",        "--dump-state", "--autoplay", "5"};
    std::string error;
    auto o = Options::Parse(13, argv, error);
    // Stops the test here on failure, since the lines below dereference o.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 120);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(*o->level, 3);
    EXPECT_EQ(*o->dataDir, "d");
    EXPECT_TRUE(o->dumpState);
    // Arguments the parser does not know are kept in their order, the value after --autoplay
    // included, and do not make it fail.
    EXPECT_EQ(o->extra, (std::vector<std::string>{"--autoplay", "5"}));

    const char* bad[] = {"volley", "--level", "0"};
    EXPECT_FALSE(Options::Parse(3, bad, error));
    EXPECT_EQ(error, "--level takes a level number from 1, not 0");
}
