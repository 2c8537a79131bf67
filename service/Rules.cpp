/*
 * Builds the rule set the service decides by. Load starts from the built-in values, reads the
 * shipped file and then the override over them through Apply, and ends with one Normalise pass
 * over the merged result. Apply takes a file member by member and collects what does not fit in
 * one error string, so one bad member does not end the reading. Range limits and the two mode
 * enums are settled in Normalise alone, so rules changed by a direct call of Apply have neither
 * checked values nor updated modes.
 */
#include "service/Rules.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

namespace service {
namespace {

using platform::Json;
using platform::Log;

// Members without a parameter here (enabled, rid, closeable, offerIntervalSeconds) keep the
// initial values of OfferRule.
OfferRule Offer(int value, int videoValue, int type, double doubleValue, int cooldownSeconds, int dailyCap) {
    OfferRule rule;
    rule.value = value;
    rule.videoValue = videoValue;
    rule.type = type;
    rule.doubleValue = doubleValue;
    rule.cooldownSeconds = cooldownSeconds;
    rule.dailyCap = dailyCap;
    return rule;
}

WithdrawOptionRule Option(int id, float balance, int type, int times, bool daily) {
    return WithdrawOptionRule{id, balance, type, times, daily};
}

// The names Rules::Fields lists, to tell a misspelt rule from a known one.
struct NameCollector {
    std::set<std::string, std::less<>> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.insert(name);
    }
};

// Built once, at the first call, by running a throwaway Rules through its own Fields, so a rule
// added there is known here without a second list. Only top-level names are collected, not those
// inside "ball_hit" or an offer. "offers" is added by hand because Apply reads it itself and
// Fields does not list it.
const std::set<std::string, std::less<>>& KnownNames() {
    static const std::set<std::string, std::less<>> names = [] {
        NameCollector collector;
        Rules().Fields(collector);
        collector.names.insert("offers");
        return collector.names;
    }();
    return names;
}

// The whole key has to be a number that fits an int: "7" gives 7, while "7a", " 7" and an empty
// key give nothing. "07" also gives 7 and so means the same source.
std::optional<int> SourceId(const std::string& key) {
    int id = 0;
    const char* end = key.data() + key.size();
    auto [at, ec] = std::from_chars(key.data(), end, id);
    if (ec != std::errc() || at != end) return std::nullopt;
    return id;
}

// Joins the problems of one file with "; " so that ApplyFile can report them in a single line.
void AddError(std::string& errors, const std::string& error) {
    if (!errors.empty()) errors += "; ";
    errors += error;
}

template <class T>
void NotBelow(T& value, T low, const char* name) {
    if (value < low) {
        Log::Error(std::string("service rules: ") + name + " below " + std::to_string(low) + ", using " +
                   std::to_string(low));
        value = low;
    }
}

// A NaN compares false and would pass unchanged, and infinity would become the limit, so callers
// test doubles with isfinite first.
template <class T>
void NotAbove(T& value, T high, const std::string& name) {
    if (value > high) {
        Log::Error("service rules: " + name + " above " + std::to_string(high) + ", using " +
                   std::to_string(high));
        value = high;
    }
}

// The most one payment may be, and the largest multiplier: their product still fits the
// int the game reads an amount into.
constexpr int kMaxAmount = 10'000'000;
// 10000000 × 100 is 1000000000, below the int maximum of 2147483647.
constexpr double kMaxMultiplier = 100;
constexpr double kMaxWaitSeconds = 600;
// An option's cost in beans (10000 a yuan) must fit the game's 32-bit bean fields, the
// balance's among them: 200000 yuan are 2000000000 beans.
constexpr float kMaxWithdrawYuan = 200'000;

// Values that would break a rule rather than just tune it are brought back into range.
void Normalise(Rules& rules) {
    NotAbove(rules.startBeans, kMaxAmount, "start_beans");
    NotAbove(rules.ballHit.amount, kMaxAmount, "ball_hit.amount");
    for (int& amount : rules.levelStarReward) NotAbove(amount, kMaxAmount, "level_star_reward");
    for (auto& [id, offer] : rules.offers) {
        const std::string name = "offers." + std::to_string(id);
        NotAbove(offer.value, kMaxAmount, name + ".value");
        NotAbove(offer.videoValue, kMaxAmount, name + ".videovalue");
        // An infinite multiplier must not be cut to 100 here, or it would look valid to the check
        // further down that replaces it with 1.
        if (std::isfinite(offer.doubleValue))
            NotAbove(offer.doubleValue, kMaxMultiplier, name + ".doublevalue");
    }
    // The same order of checks: a value that is not finite is left for the fallbacks below instead
    // of becoming 600.
    if (std::isfinite(rules.videoSeconds)) NotAbove(rules.videoSeconds, kMaxWaitSeconds, "video_seconds");
    if (std::isfinite(rules.wxbindDelaySeconds))
        NotAbove(rules.wxbindDelaySeconds, kMaxWaitSeconds, "wxbind_delay_seconds");
    NotBelow(rules.startBeans, 0, "start_beans");
    NotBelow(rules.offerTtlSeconds, 0, "offer_ttl_seconds");
    NotBelow(rules.ballHit.amount, 0, "ball_hit.amount");
    NotBelow(rules.ballHit.cooldownSeconds, 0, "ball_hit.cooldown_seconds");
    NotBelow(rules.ballHit.dailyCap, 0, "ball_hit.daily_cap");
    NotBelow(rules.levelCheatDaily, 0, "level_cheat_daily");
    NotBelow(rules.videoCooldownSeconds, 0, "video_cooldown_seconds");
    NotBelow(rules.withdrawReviewSeconds, 0, "withdraw_review_seconds");
    for (int& amount : rules.levelStarReward) NotBelow(amount, 0, "level_star_reward");
    for (auto& [id, offer] : rules.offers) {
        const std::string name = "offers." + std::to_string(id);
        NotBelow(offer.value, 0, (name + ".value").c_str());
        NotBelow(offer.videoValue, 0, (name + ".videovalue").c_str());
        NotBelow(offer.cooldownSeconds, 0, (name + ".cooldown_seconds").c_str());
        NotBelow(offer.dailyCap, 0, (name + ".daily_cap").c_str());
        NotBelow(offer.offerIntervalSeconds, 0, (name + ".offer_interval_seconds").c_str());
        // 0 is accepted. The fallback is 1 and not the nearest limit, so -2 becomes 1, and a video
        // amount worked out from a value of 100 stays 100.
        if (!std::isfinite(offer.doubleValue) || offer.doubleValue < 0) {
            Log::Error("service rules: " + name + ".doublevalue is not a usable multiplier, using 1");
            offer.doubleValue = 1;
        }
    }
    // Unlike the delay below, 0 is refused here too, and the fallback is the built-in 5 seconds.
    if (!std::isfinite(rules.videoSeconds) || rules.videoSeconds <= 0) {
        Log::Error("service rules: video_seconds must be above 0, using 5");
        rules.videoSeconds = 5;
    }
    if (!std::isfinite(rules.wxbindDelaySeconds) || rules.wxbindDelaySeconds < 0) {
        Log::Error("service rules: wxbind_delay_seconds must be 0 or more, using 0");
        rules.wxbindDelaySeconds = 0;
    }

    static const std::map<std::string, VideoMode, std::less<>> videoModes = {
        {"normal", VideoMode::Normal},
        {"succeed", VideoMode::Succeed},
        {"fail", VideoMode::Fail},
        {"cooldown", VideoMode::Cooldown}};
    // Names must match exactly, capitals included, so "Fail" counts as unknown. Only the enum
    // falls back; videoModeName keeps the text that was read.
    auto videoMode = videoModes.find(rules.videoModeName);
    if (videoMode == videoModes.end()) {
        Log::Error("service rules: unknown video_mode \"" + rules.videoModeName + "\", using normal");
        rules.videoMode = VideoMode::Normal;
    } else {
        rules.videoMode = videoMode->second;
    }
    if (rules.wxbindModeName == "succeed" || rules.wxbindModeName == "fail") {
        rules.wxbindMode = rules.wxbindModeName == "fail" ? BindMode::Fail : BindMode::Succeed;
    } else {
        Log::Error("service rules: unknown wxbind_mode \"" + rules.wxbindModeName + "\", using succeed");
        rules.wxbindMode = BindMode::Succeed;
    }

    // A withdrawal is chosen by id, so an option without a usable id or amount is dropped.
    std::set<int> ids;
    // The id is recorded last, after the amount has passed, so an unusable option does not use up
    // its id. With id 3 at 0 yuan followed by id 3 at 1 yuan, the second is kept; with two usable
    // ones the first is kept.
    std::erase_if(rules.withdrawOptions, [&ids](const WithdrawOptionRule& option) {
        const bool usable = std::isfinite(option.balance) && option.balance > 0 &&
                            option.balance <= kMaxWithdrawYuan && ids.insert(option.id).second;
        if (!usable) {
            Log::Error("service rules: withdrawal option " + std::to_string(option.id) +
                       " has a repeated id or no amount above 0 and within " +
                       std::to_string(static_cast<int>(kMaxWithdrawYuan)) + " yuan; dropped");
        }
        return !usable;
    });
}

}  // namespace

Rules Rules::Defaults() {
    Rules rules;
    // The arguments are value, video value, type, multiplier, cool-down and daily cap. In each row
    // the video value equals value times multiplier, as 150 × 5 = 750 for source 4. A file that
    // changes only "value" leaves the video value as it is here.
    rules.offers = {
        {1, Offer(20, 60, 2, 3, 0, 0)},       // ball (no caller; kept for completeness)
        {2, Offer(300, 900, 3, 3, 0, 30)},    // treasure box
        {3, Offer(200, 1000, 3, 5, 0, 50)},   // level end
        {4, Offer(150, 750, 3, 5, 30, 30)},   // air-drop
        {5, Offer(500, 1500, 1, 3, 75, 10)},  // limited time
        {6, Offer(100, 300, 3, 3, 15, 60)},   // floating bubbles
        {7, Offer(50, 250, 3, 5, 90, 100)},   // surprise at the end of a turn
        {8, Offer(80, 400, 1, 5, 0, 20)},     // lucky button
        {10, Offer(100, 300, 2, 3, 0, 0)},    // star
    };
    rules.offers[7].offerIntervalSeconds = 60;  // a surprise now and then, not at every turn
    // The arguments are id, yuan, type, uses and daily. Option 2 costs 0.5 × 10000 = 5000 beans
    // and can be used once a day. A file that has "withdraw_options" replaces this whole list, so
    // it must repeat the options it wants to keep.
    rules.withdrawOptions = {
        Option(1, 0.3f, 1, 1, false), Option(2, 0.5f, 1, 1, true), Option(3, 1.0f, 1, 1, false),
        Option(11, 20, 2, 0, false),  Option(12, 50, 2, 0, false), Option(13, 100, 2, 0, false),
        Option(14, 200, 2, 0, false),
    };
    return rules;
}

// False does not mean that nothing changed: members that fit are already in place. New errors are
// appended to the string, which is not cleared first.
bool Rules::Apply(const std::string& text, std::string& errors) {
    std::optional<nlohmann::json> tree = Json::Parse(text);
    if (!tree || !tree->is_object()) {
        AddError(errors, "the file is not a JSON object");
        return false;
    }
    bool ok = true;
    for (auto member = tree->begin(); member != tree->end(); ++member) {
        const std::string& key = member.key();
        if (key == "offers") {
            if (!member->is_object()) {
                AddError(errors, "\"offers\" is not an object");
                ok = false;
                continue;
            }
            for (auto source = member->begin(); source != member->end(); ++source) {
                std::optional<int> id = SourceId(source.key());
                if (!id) {
                    AddError(errors, "\"offers\" member \"" + source.key() + "\" is not a source id");
                    ok = false;
                    continue;
                }
                auto existing = offers.find(*id);
                // Reading starts from a copy of the current rule, so {"7": {"value": 60}} keeps
                // the video value of 250. An id not listed yet, such as 9, starts from the
                // OfferRule defaults. The copy is stored only when the read succeeds, so one bad
                // member leaves the whole source as it was.
                OfferRule rule = existing != offers.end() ? existing->second : OfferRule{};
                platform::JsonResult read = Json::ReadTree(*source, rule);
                if (!read.ok) {
                    AddError(errors, "offers." + source.key() + ": " + read.error);
                    ok = false;
                    continue;
                }
                offers[*id] = rule;
            }
            continue;
        }
        if (!KnownNames().contains(key)) {
            // An unknown name does not make the result false, so it shows up in the debug log
            // only.
            Log::Debug("service rules: unknown rule \"" + key + "\" ignored");
            continue;
        }
        // One member at a time, so one that does not fit costs only itself.
        nlohmann::json single = nlohmann::json::object();
        single[key] = *member;
        platform::JsonResult read = Json::ReadTree(single, *this);
        if (!read.ok) {
            AddError(errors, read.error);
            ok = false;
        }
    }
    return ok;
}

namespace {

// False when the file is not there; text empty and an error line when it cannot be read.
bool ReadFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    // On some systems a directory can be opened as a stream, so the file type is checked as well.
    if (!in.is_open() || !std::filesystem::is_regular_file(path, ec)) {
        Log::Error("service rules: cannot read " + path + "; its settings are ignored");
        return true;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

void ApplyFile(Rules& rules, const std::string& path) {
    std::string text;
    // An empty text covers both an unreadable file, already reported by ReadFile, and a file with
    // no content, which changes nothing and is not reported.
    if (!ReadFile(path, text) || text.empty()) return;
    std::string errors;
    if (rules.Apply(text, errors)) {
        Log::Debug("service rules: read " + path);
    } else {
        Log::Error("service rules: " + path + ": " + errors + "; those settings are ignored");
    }
}

}  // namespace

Rules Rules::Load(const std::string& shippedPath, const std::string& overridePath) {
    Rules rules = Defaults();
    std::error_code ec;
    // ReadFile is silent about a missing file, which suits the override, so the shipped file's
    // absence has to be reported here.
    if (!std::filesystem::exists(shippedPath, ec)) {
        Log::Error("service rules: no rules file at " + shippedPath + "; using the built-in rules");
    }
    ApplyFile(rules, shippedPath);
    ApplyFile(rules, overridePath);
    // Runs after both files, so a shipped video_seconds of -1 that the override sets to 8 ends as
    // 8 with no error line.
    Normalise(rules);
    return rules;
}

}  // namespace service
