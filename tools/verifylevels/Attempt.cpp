/*
 * Turns the outcome of one bot process into an Attempt. AttemptFromRun first judges how the
 * process ended; after a zero exit with complete output it hands the last non-empty output line to
 * ReadBotLine, which checks that JSON answer field by field. Failures come back as an Attempt with
 * a reason instead of an exception, and text written by the bot passes through OneLine before it
 * enters a reason, so each reason stays a short single line.
 */
#include "tools/verifylevels/Attempt.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace verifylevels {
namespace {

using nlohmann::json;

// A whole number field within [min, max]; 17.0 is not one.
std::optional<long long> WholeField(const json& object, const char* name, long long min, long long max) {
    auto it = object.find(name);
    // A missing field and one of the wrong type look the same to the caller: both give nothing.
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    long long n = 0;
    // The parser stores non-negative integers as unsigned, so a value above the signed maximum has
    // to be refused before the cast, or it could turn negative.
    if (it->is_number_unsigned()) {
        const auto u = it->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        n = static_cast<long long>(u);
    } else {
        n = it->get<long long>();
    }
    if (n < min || n > max) return std::nullopt;
    return n;
}

std::string Quoted(std::string_view text) {
    return "\"" + OneLine(text, 60) + "\"";
}

// The bot's answer is its last line; anything it printed before is not read.
std::string_view LastNonEmptyLine(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty()) {
        // Works backwards from the end. For "a\nb\n" the first pass finds an empty line after the
        // final break, the second returns "b". The result is a view into text and must not outlive
        // it.
        const size_t start = text.find_last_of('\n');
        std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
        text = start == std::string_view::npos ? std::string_view() : text.substr(0, start);
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && blank(line.back())) line.remove_suffix(1);
        if (!line.empty()) return line;
    }
    return {};
}

// The end of the bot's log, which usually says why it stopped.
std::string LogHint(const ProcessResult& run) {
    std::string_view last = LastNonEmptyLine(run.errorTail);
    if (last.empty()) return {};
    return "; last log line: " + OneLine(last, 120);
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win:
            return "win";
        case Outcome::Lose:
            return "lose";
        case Outcome::Error:
            return "error";
    }
    return "error";
}

std::string OneLine(std::string_view text, size_t maxChars) {
    std::string line;
    for (char c : text) {
        // Tested before appending, so a text of exactly maxChars bytes stays whole, and a longer
        // one ends up as maxChars bytes plus the three dots.
        if (line.size() >= maxChars) {
            line += "...";
            break;
        }
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through unchanged.
        const auto u = static_cast<unsigned char>(c);
        line += (u < 0x20 || u == 0x7f) ? ' ' : c;
    }
    return line;
}

Attempt ReadBotLine(std::string_view line, int level, int seed) {
    Attempt attempt;
    attempt.level = level;
    attempt.seed = seed;
    // Returns a copy of the shared attempt, so level, seed and anything already read stay in it.
    auto malformed = [&](std::string why) {
        attempt.outcome = Outcome::Error;
        attempt.reason = "bad bot line (" + std::move(why) + "): " + OneLine(line, 100);
        return attempt;
    };

    const json answer = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
    if (answer.is_discarded()) return malformed("not JSON");
    if (!answer.is_object()) return malformed("not a JSON object");

    constexpr long long kIntMax = std::numeric_limits<int>::max();
    const std::optional<long long> answeredLevel = WholeField(answer, "level", 0, kIntMax);
    // The seed may exceed int here, so that an oversized one is reported as a mismatch with its
    // value, not as missing.
    const std::optional<long long> answeredSeed =
        WholeField(answer, "seed", 0, std::numeric_limits<long long>::max());
    if (!answeredLevel) return malformed("no whole \"level\"");
    if (!answeredSeed) return malformed("no whole \"seed\"");
    if (*answeredLevel != level || *answeredSeed != seed)
        return malformed("played level " + std::to_string(*answeredLevel) + " seed " +
                         std::to_string(*answeredSeed));

    auto result = answer.find("result");
    if (result == answer.end() || !result->is_string()) return malformed("no \"result\"");
    const std::string verdict = result->get<std::string>();

    std::optional<std::string> reason;
    // Optional, but checked for every verdict: even a win with a non-text reason is malformed.
    if (auto it = answer.find("reason"); it != answer.end()) {
        if (!it->is_string()) return malformed("\"reason\" is not a text");
        reason = OneLine(it->get<std::string>());
    }

    // Settled before the score fields are read, since an error answer need not carry them.
    if (verdict == "error") {
        attempt.outcome = Outcome::Error;
        attempt.reason = reason && !reason->empty() ? "bot error: " + *reason : "bot error without a reason";
        return attempt;
    }
    if (verdict != "win" && verdict != "lose") return malformed("\"result\" is " + Quoted(verdict));

    const std::optional<long long> turns = WholeField(answer, "turns", 0, kIntMax);
    const std::optional<long long> score = WholeField(answer, "score", 0, kIntMax);
    const std::optional<long long> stars = WholeField(answer, "stars", 0, 3);
    if (!turns) return malformed("no whole \"turns\" from 0");
    if (!score) return malformed("no whole \"score\" from 0");
    if (!stars) return malformed("no \"stars\" from 0 to 3");
    for (const char* name : {"simSeconds", "wallSeconds"}) {
        auto it = answer.find(name);
        if (it == answer.end()) continue;
        if (!it->is_number()) return malformed("\"" + std::string(name) + "\" is not a number");
        (std::string_view(name) == "simSeconds" ? attempt.simSeconds : attempt.wallSeconds) =
            it->get<double>();
    }
    // How much of the level stood at the end: only read, never required.
    const std::optional<long long> bricks = WholeField(answer, "bricks", 0, kIntMax);
    const std::optional<long long> bricksLeft = WholeField(answer, "bricksLeft", 0, kIntMax);
    // Taken only as a consistent pair: 40 bricks with 12 left is kept, 12 with 40 left leaves both
    // fields at their defaults.
    if (bricks && bricksLeft && *bricksLeft <= *bricks) {
        attempt.bricks = static_cast<int>(*bricks);
        attempt.bricksLeft = static_cast<int>(*bricksLeft);
    }
    // The casts cannot overflow, as WholeField has already bounded these values.
    attempt.turns = static_cast<int>(*turns);
    attempt.score = static_cast<int>(*score);
    attempt.stars = static_cast<int>(*stars);
    if (verdict == "win") {
        attempt.outcome = Outcome::Win;
    } else {
        attempt.outcome = Outcome::Lose;
        attempt.reason = reason && !reason->empty() ? *reason : "lost";
    }
    return attempt;
}

Attempt AttemptFromRun(const ProcessResult& run, int level, int seed) {
    Attempt attempt;
    attempt.level = level;
    attempt.seed = seed;
    // The order matters from here on: output and exit code are consulted only once the process is
    // known to have started and ended by itself. Branches that set no outcome keep Attempt's
    // default.
    if (!run.started) {
        attempt.reason = "could not start the bot: " + OneLine(run.startError);
        return attempt;
    }
    if (run.cancelled) {
        attempt.reason = "interrupted";
        return attempt;
    }
    // Running out of time counts as a loss, and any line already printed is ignored.
    if (run.timedOut) {
        attempt.outcome = Outcome::Lose;
        attempt.timedOut = true;
        attempt.reason = kTimeoutReason;
        return attempt;
    }
    if (!run.exited) {
        attempt.reason = "crashed (" + SignalName(run.signal) + ")" + LogHint(run);
        return attempt;
    }
    const std::string_view line = LastNonEmptyLine(run.output);
    if (run.exitCode != 0) {
        // Whatever the line said, a bot that fails its exit did not finish cleanly; its
        // own words help the reader find out why.
        std::string why = "exit status " + std::to_string(run.exitCode);
        if (!line.empty()) {
            // Parsed only for the wording: a reported win gives "exit status 3 after reporting a
            // win", and the attempt does not become a win.
            const Attempt said = ReadBotLine(line, level, seed);
            if (said.outcome == Outcome::Error)
                why += "; " + said.reason;
            else
                why += std::string(" after reporting a ") + OutcomeName(said.outcome);
        }
        attempt.reason = why + LogHint(run);
        return attempt;
    }
    // Checked before the line is used, because the last line of cut output need not be the bot's
    // last line.
    if (run.outputTruncated) {
        attempt.reason = "more output than a bot line can be";
        return attempt;
    }
    if (line.empty()) {
        attempt.reason = "no line on standard output" + LogHint(run);
        return attempt;
    }
    return ReadBotLine(line, level, seed);
}

}  // namespace verifylevels
