// An automation script, run against a host that records nothing: whatever the lines, the
// script runs, finishes, quits, or fails with a message naming its line.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/app/Script.h"

namespace {

class NullHost : public platform::ScriptHost {
public:
    // Whatever numbers a script line gives, no infinity or NaN may reach the host as a pointer
    // position.
    void Pointer(platform::PointerPhase, platform::Vec2 p) override {
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // A fixed mapping with y turned over: world (1, 1) becomes screen (370, 380).
    platform::Vec2 WorldToScreen(platform::Vec2 w) override { return {w.x * 100 + 270, 480 - w.y * 100}; }
    void Back() override {}
    void Focus(bool) override {}
    // The length of the path decides the result, so the input can reach both outcomes: "ab" is
    // clicked, "abc" is not. The error text is set either way, so only the return value tells them
    // apart.
    bool Click(const std::string& path, std::string& error) override {
        error = "nothing at " + path;
        return path.size() % 2 == 0;
    }
    nlohmann::json Describe(const std::string& path) override { return {{"path", path}}; }
    nlohmann::json Snapshot() override { return {{"frame", 0}}; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no screen";
        return false;
    }
    void SetPreference(const std::string&, const std::string&) override {}
    double GameTime() override { return time; }
    void Print(const std::string&) override {}

    // Moved on by the frame loop alone, 1/60 after each frame that leaves the script running.
    double time = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    NullHost host;
    platform::ScriptRunner runner(platform::ScriptRunner::Parse(fuzz::Text(data, size)), host);
    // Adds a command from outside the runner before Validate is called; its argument is the rest
    // of the line, which has to be JSON.
    runner.AddCommand("sdk", [](const platform::ScriptCommand& c, std::string& error) {
        const auto parsed = nlohmann::json::parse(c.rest, nullptr, false);
        if (parsed.is_discarded()) error = "not JSON";
        return !parsed.is_discarded();
    });
    if (!runner.Validate()) {
        FUZZ_CHECK(runner.Message().starts_with("script line "));
        return 0;
    }
    // The cap ends a script that would wait or loop for long: 200 frames are about 3.3 seconds of
    // host time. One still running then passes, as only the Failed state has a message to check.
    for (int frame = 0; frame < 200; ++frame, host.time += 1.0 / 60) {
        if (runner.BeforeFrame() != platform::ScriptRunner::State::Running) break;
    }
    if (runner.GetState() == platform::ScriptRunner::State::Failed)
        FUZZ_CHECK(runner.Message().starts_with("script line "));
    return 0;
}
