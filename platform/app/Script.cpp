/*
 * Takes an automation script apart and plays it through a ScriptHost, some commands each frame.
 * Parse makes the command list, Validate checks the names once the custom commands are added, and
 * BeforeFrame, called once a frame, feeds commands to Execute until one of them starts a wait.
 * Execute only records a wait, in framesToWait_ or waitUntilTime_; BeforeFrame is what lets it run
 * out. Errors go through Fail, and once the state is no longer Running, BeforeFrame does nothing
 * more.
 */
#include "platform/app/Script.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <sstream>

namespace platform {
namespace {

// Keep in step with the branches of Execute: a name only here passes Validate and fails when its
// line runs, and a name only there is refused by Validate.
const char* const kBuiltIn[] = {"wait",  "waitsec", "press", "drag",     "release", "back",      "focus",
                                "click", "set",     "show",  "snapshot", "quit",    "screenshot"};

// A finite number: a wait or a point at infinity means nothing a player could do.
bool ToDouble(const std::string& s, double& out) {
    // The whole word must be used up: "1.5" passes, "1.5s" stops at the s, and an empty word is an
    // error. from_chars ignores the locale, so the decimal point is always a dot.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: "12.5" stops at the dot and is refused, and a number too large for long long
// comes back as an error, not a wrapped value.
bool ToLong(const std::string& s, long long& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Far beyond any screen in pixels or the world in units, and well within a float.
constexpr double kMaxCoordinate = 1e6;

// Words are parted by any of these, and only these, wherever a line is taken apart.
constexpr const char* kBlanks = " \t\r\f\v";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return {};
    // Cannot miss, since a character that is no blank was found above.
    size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t at = s.find_first_not_of(kBlanks);
    while (at != std::string::npos) {
        const size_t end = s.find_first_of(kBlanks, at);
        // A word that runs to the end of the line has no blank after it; npos then takes the rest
        // and ends the loop.
        words.push_back(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : s.find_first_not_of(kBlanks, end);
    }
    return words;
}

// What follows the first word, blanks around it removed.
std::string AfterFirstWord(const std::string& s) {
    const size_t word = s.find_first_not_of(kBlanks);
    if (word == std::string::npos) return {};
    // "set name  Ann" gives "name  Ann": blanks between later words stay. A lone word gives an
    // empty string.
    const size_t end = s.find_first_of(kBlanks, word);
    return end == std::string::npos ? std::string() : Trim(s.substr(end));
}

}  // namespace

std::vector<ScriptCommand> ScriptRunner::Parse(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counts skipped lines too, so the number in an error message is the one an editor shows.
        ++line;
        std::string body = raw;
        // '#' starts a comment, except inside a JSON argument, where it may be data.
        size_t firstWord = body.find_first_not_of(kBlanks);
        // Tested before the brace rule below, so a line that starts with '#' is a comment even
        // when it holds a '{'.
        if (firstWord != std::string::npos && body[firstWord] == '#') continue;
        size_t hash = body.find(" #");
        // Only a blank followed by '#' ends the command: "wait 5 # half" becomes "wait 5", while
        // "click A#2" stays whole. One '{' anywhere on the line keeps all of it.
        if (hash != std::string::npos && body.find('{') == std::string::npos) body = body.substr(0, hash);
        // Also drops the '\r' that getline leaves on lines ending in CRLF.
        body = Trim(body);
        if (body.empty()) continue;
        ScriptCommand c;
        c.line = line;
        std::vector<std::string> words = Words(body);
        c.name = words.front();
        c.args.assign(words.begin() + 1, words.end());
        c.rest = AfterFirstWord(body);
        out.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host)
    : commands_(std::move(commands)), host_(host) {}

bool ScriptRunner::Validate() {
    for (const auto& c : commands_) {
        // Custom commands must be added before this call, or their names count as unknown.
        bool known = custom_.count(c.name) > 0;
        for (const char* name : kBuiltIn) known = known || c.name == name;
        if (!known) return Fail(c, "unknown command '" + c.name + "'");
    }
    return true;
}

// The result is always false, so a caller can record the error and stop with a single return.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    state_ = State::Failed;
    message_ = "script line " + std::to_string(c.line) + ": " + why;
    return false;
}

bool ScriptRunner::ReadPoint(const ScriptCommand& c, Vec2& screen) {
    bool pixels = !c.args.empty() && c.args[0] == "screen";
    // Index of X: "press 1.5 2" is a world point starting at word 0, "press screen 540 1200" is
    // pixels starting at word 1.
    size_t at = pixels ? 1 : 0;
    double x = 0, y = 0;
    // A point is a float: one beyond any screen would become infinity on the way there.
    const auto far = [](double v) { return std::fabs(v) > kMaxCoordinate; };
    // The count is tested first; the reads after it rely on both words being there.
    if (c.args.size() != at + 2 || !ToDouble(c.args[at], x) || !ToDouble(c.args[at + 1], y) || far(x) ||
        far(y))
        return Fail(c, c.name + " needs X Y (or: screen X Y)");
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    screen = pixels ? p : host_.WorldToScreen(p);
    return true;
}

ScriptRunner::State ScriptRunner::BeforeFrame() {
    if (state_ != State::Running) return state_;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return state_;
    }
    if (waitUntilTime_) {
        // The small allowance absorbs rounding in the clock: a wait until 0.5 ends at 0.4999999999
        // instead of costing one more frame.
        if (host_.GameTime() + 1e-9 < *waitUntilTime_) return state_;
        waitUntilTime_.reset();
    }
    while (state_ == State::Running && next_ < commands_.size()) {
        // Steps on before the command runs, so no command is carried out twice.
        const ScriptCommand& c = commands_[next_++];
        bool went = false;
        // However a line is written, the worst it may do is stop the script, naming itself.
        try {
            went = Execute(c);
        } catch (const std::exception& e) {
            went = Fail(c, c.name + ": cannot be carried out (" + e.what() + ")");
        }
        if (!went) break;
        if (framesToWait_ > 0) {
            // "wait 3" leaves 2 here, the next two calls use those up, and the following command
            // runs on the call after them. "wait 0" never gets here, and the loop goes straight
            // on.
            --framesToWait_;  // this frame is the first of the wait
            return state_;
        }
        if (waitUntilTime_) return state_;
    }
    // A script that ends in a wait finishes on the call after the wait has run out; an empty one
    // finishes on the first call.
    if (state_ == State::Running && next_ >= commands_.size() && framesToWait_ == 0 && !waitUntilTime_)
        state_ = State::Finished;
    return state_;
}

// False ends the loop in BeforeFrame, for a failure and for quit alike; the state tells them
// apart.
bool ScriptRunner::Execute(const ScriptCommand& c) {
    const std::string& n = c.name;
    if (n == "wait") {
        long long frames = 0;
        if (c.args.size() != 1 || !ToLong(c.args[0], frames) || frames < 0)
            return Fail(c, "wait needs a frame count");
        framesToWait_ = frames;
    } else if (n == "waitsec") {
        double seconds = 0;
        if (c.args.size() != 1 || !ToDouble(c.args[0], seconds) || seconds < 0)
            return Fail(c, "waitsec needs seconds");
        // An absolute moment on the host's game clock, not a count of frames.
        waitUntilTime_ = host_.GameTime() + seconds;
    } else if (n == "press" || n == "drag" || n == "release") {
        Vec2 screen;
        if (!ReadPoint(c, screen)) return false;
        host_.Pointer(n == "press"  ? PointerPhase::Press
                      : n == "drag" ? PointerPhase::Drag
                                    : PointerPhase::Release,
                      screen);
        framesToWait_ = 1;  // the game sees it in the next frame, as it would a device
    } else if (n == "back") {
        host_.Back();
        framesToWait_ = 1;
    } else if (n == "focus") {
        if (c.args.size() != 1 || (c.args[0] != "lost" && c.args[0] != "back"))
            return Fail(c, "focus needs lost or back");
        host_.Focus(c.args[0] == "lost");
        framesToWait_ = 1;
    } else if (n == "click") {
        if (c.args.size() != 1) return Fail(c, "click needs an object path");
        std::string error;
        if (!host_.Click(c.args[0], error)) return Fail(c, "click " + c.args[0] + ": " + error);
    } else if (n == "set") {
        // For "set name Ann Lee" rest is "name Ann Lee", and taking off its first word leaves the
        // value "Ann Lee".
        if (c.args.size() < 2) return Fail(c, "set needs KEY VALUE");
        // The value as written, blanks inside it kept.
        host_.SetPreference(c.args[0], AfterFirstWord(c.rest));
    } else if (n == "show") {
        if (c.args.size() != 1) return Fail(c, "show needs an object path");
        // Indent -1 keeps the JSON on one line, and replace swaps invalid UTF-8 for a substitute
        // character where dump would otherwise throw.
        host_.Print(host_.Describe(c.args[0]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else if (n == "snapshot") {
        host_.Print(host_.Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else if (n == "screenshot") {
        if (c.args.size() != 1) return Fail(c, "screenshot needs a file name");
        std::string error;
        if (!host_.Screenshot(c.args[0], error)) return Fail(c, "screenshot: " + error);
    } else if (n == "quit") {
        state_ = State::Quit;
        return false;
    } else if (auto it = custom_.find(n); it != custom_.end()) {
        // Reached only for names no branch above takes, so a custom command cannot replace a
        // built-in one.
        std::string error;
        if (!it->second(c, error)) return Fail(c, n + ": " + error);
    } else {
        // Validate reports this earlier; this covers a script run without it.
        return Fail(c, "unknown command '" + n + "'");
    }
    return true;
}

}  // namespace platform
