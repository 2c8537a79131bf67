#pragma once
// An automation script: one command a line, '#' starts a comment. Commands run in order,
// frame by frame, the way a player would act: pointer commands take a frame each, waits
// take the frames or game seconds they name, the rest act at once.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;  // everything after the command word, as written (for "sdk {json}")
};

enum class PointerPhase { Press, Drag, Release };

// What a script acts on. The game's runner implements it over the real engine.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void Pointer(PointerPhase phase, Vec2 screenPixels) = 0;
    virtual Vec2 WorldToScreen(Vec2 world) = 0;
    virtual void Back() = 0;
    // The window loses the focus (lost) or gets it back, as the phone's app goes to the
    // background and comes back.
    virtual void Focus(bool lost) = 0;
    virtual bool Click(const std::string& path, std::string& error) = 0;
    virtual nlohmann::json Describe(const std::string& path) = 0;
    virtual nlohmann::json Snapshot() = 0;
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    virtual void SetPreference(const std::string& key, const std::string& value) = 0;
    virtual double GameTime() = 0;
    virtual void Print(const std::string& line) = 0;
};

class ScriptRunner {
public:
    // A command the game adds ("sdk {...}"): returns false with an error to stop the script.
    using CustomCommand = std::function<bool(const ScriptCommand&, std::string& error)>;

    enum class State { Running, Finished, Failed, Quit };

    static std::vector<ScriptCommand> Parse(const std::string& text);

    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host);

    void AddCommand(const std::string& name, CustomCommand command) { custom_[name] = std::move(command); }
    // Checks every command name before anything runs; false (and Failed) on an unknown one.
    bool Validate();

    // Runs what is due before the next frame. Returns the state after it.
    State BeforeFrame();
    State GetState() const { return state_; }
    const std::string& Message() const { return message_; }

private:
    bool Execute(const ScriptCommand& c);
    bool Fail(const ScriptCommand& c, const std::string& why);
    bool ReadPoint(const ScriptCommand& c, Vec2& screen);

    std::vector<ScriptCommand> commands_;
    ScriptHost& host_;
    std::map<std::string, CustomCommand> custom_;
    size_t next_ = 0;
    long long framesToWait_ = 0;
    std::optional<double> waitUntilTime_;
    State state_ = State::Running;
    std::string message_;
};

}  // namespace platform
