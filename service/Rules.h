#pragma once
// Every amount, cool-down, cap and withdrawal option the stand-in decides by. Defaults
// live here, so a missing or damaged rules file still gives a working service; the
// shipped file is read over them, then the player's own service_rules.json over that.
// A member present in a later file wins; members it leaves out keep the earlier value,
// also inside "ball_hit" and inside each source of "offers". Arrays are replaced whole.
// Times are in seconds of the stand-in's clock (Clock.h) unless they say game time.
#include <map>
#include <string>
#include <vector>

namespace service {

enum class VideoMode {
    Normal,    // plays for videoSeconds of game time, honours the cool-down, can be closed early
    Succeed,   // every video completes at the next Update, never cools down
    Fail,      // every video fails at the next Update
    Cooldown,  // every video is refused as cooling down
};

enum class BindMode { Succeed, Fail };

// One reward source (the id the game passes to getRedPacketRewardConfig).
struct OfferRule {
    bool enabled = true;
    int value = 100;     // paid by a claim without video
    int videoValue = 0;  // paid by a claim with video; 0 means value × doubleValue
    int type = 3;        // 1 video only, 2 without video only, 3 both
    double doubleValue = 3;
    int rid = 0;
    bool closeable = true;
    int cooldownSeconds = 0;  // after a payment, no new offer of this source for so long
    int dailyCap = 0;         // payments a day; 0 for no cap
    // After an offer is handed out, paid or not, the next one of this source comes no
    // sooner than this; the first request of a run only starts the wait. 0: no wait.
    // Keeps offers that open by themselves (the end of a turn) from coming every turn.
    int offerIntervalSeconds = 0;

    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("value", value);
        v("videovalue", videoValue);
        v("type", type);
        v("doublevalue", doubleValue);
        v("rid", rid);
        v("closeable", closeable);
        v("cooldown_seconds", cooldownSeconds);
        v("daily_cap", dailyCap);
        v("offer_interval_seconds", offerIntervalSeconds);
    }
};

struct BallHitRule {
    int amount = 10;
    int cooldownSeconds = 3;
    int dailyCap = 300;

    template <class V>
    void Fields(V& v) {
        v("amount", amount);
        v("cooldown_seconds", cooldownSeconds);
        v("daily_cap", dailyCap);
    }
};

struct WithdrawOptionRule {
    int id = 0;
    float balance = 0;   // yuan; 10000 beans each
    int type = 2;        // 1 novice (limited uses), 2 no limit
    int times = 1;       // uses of a novice option
    bool daily = false;  // a novice option whose uses come back every day

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("balance", balance);
        v("type", type);
        v("times", times);
        v("daily", daily);
    }
};

struct DiamondOptionRule {
    int id = 0;
    int diamonds = 0;
    int costRedBeans = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("diamonds", diamonds);
        v("costRedBeans", costRedBeans);
    }
};

struct Rules {
    int startBeans = 0;
    int offerTtlSeconds = 600;        // an offer not claimed within this expires; 0 never
    std::map<int, OfferRule> offers;  // by source id; read from the object "offers"
    BallHitRule ballHit;
    std::vector<int> levelStarReward{50, 100, 200};  // stars 1, 2, 3
    int redBoxFirstLevel = 1;
    int redBoxEvery = 1;  // levels from the first one on that allow a box: every n-th
    int levelCheatDaily = 3;
    bool bonusShow = true;
    std::string bonusAmount = "0.88";
    bool taskOpen = false;
    bool rankingOpen = false;
    std::string videoModeName = "normal";
    double videoSeconds = 5;          // game time
    int videoCooldownSeconds = 5;     // after a completed video
    double wxbindDelaySeconds = 1.5;  // game time
    std::string wxbindModeName = "succeed";
    int withdrawReviewSeconds = 120;  // a withdrawal shows as under review for so long
    std::vector<WithdrawOptionRule> withdrawOptions;
    std::vector<DiamondOptionRule> diamondOptions;

    // Derived from the names by Load; unknown names fall back to the first value.
    VideoMode videoMode = VideoMode::Normal;
    BindMode wxbindMode = BindMode::Succeed;

    template <class V>
    void Fields(V& v) {
        v("start_beans", startBeans);
        v("offer_ttl_seconds", offerTtlSeconds);
        v("ball_hit", ballHit);
        v("level_star_reward", levelStarReward);
        v("red_box_first_level", redBoxFirstLevel);
        v("red_box_every", redBoxEvery);
        v("level_cheat_daily", levelCheatDaily);
        v("bonus_show", bonusShow);
        v("bonus_amount", bonusAmount);
        v("task_open", taskOpen);
        v("ranking_open", rankingOpen);
        v("video_mode", videoModeName);
        v("video_seconds", videoSeconds);
        v("video_cooldown_seconds", videoCooldownSeconds);
        v("wxbind_delay_seconds", wxbindDelaySeconds);
        v("wxbind_mode", wxbindModeName);
        v("withdraw_review_seconds", withdrawReviewSeconds);
        v("withdraw_options", withdrawOptions);
        v("diamond_options", diamondOptions);
    }

    // The built-in rules: the same values as the shipped file.
    static Rules Defaults();
    // Defaults, then the shipped file, then the player's override. A missing shipped file
    // is one error line, a missing override is normal. A file that is not a JSON object,
    // or members of it that do not fit, give one error line naming them; the rest of
    // that file still applies.
    static Rules Load(const std::string& shippedPath, const std::string& overridePath);
    // Reads the members of one parsed file over these rules; false (and the error) for
    // members that did not fit.
    bool Apply(const std::string& text, std::string& errors);
};

}  // namespace service
