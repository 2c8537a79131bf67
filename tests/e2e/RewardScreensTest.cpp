// The reward economy on screen, end to end: the real game headless, the service stand-in
// with rules written for each test, driven by clicks on the reward panels' buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using e2e::kEmpty;
using nlohmann::json;

const std::string kHud = "Bootrap/RewardHudCanvas/RedpacketMainUI/";
const std::string kDialog = "Bootrap/RewardCanvas/RedpacketADUI/Card/";
const std::string kBox = "Bootrap/RewardCanvas/BoxUI/Card/";

std::vector<json> Snapshots(const std::string& out) {
    std::vector<json> snaps;
    for (const json& line : e2e::JsonLines(out))
        if (line.contains("reward")) snaps.push_back(line);
    return snaps;
}

void WriteRules(const std::filesystem::path& dir, const json& rules) {
    std::ofstream(dir / "service_rules.json") << rules.dump();
}

// A quiet level: one strong square far off in a corner, so nothing ends by itself.
e2e::CustomLevels QuietLevel(const std::string& name) {
    return e2e::WriteLevels(name, {{3, {".    .    .    .    .    .    .    .    1/99", kEmpty, kEmpty}}}, 1);
}

}  // namespace

// The lucky offer claimed without a video, then with one: each pays once, the dialog
// closes on the service's confirmation, and the balance counts up to the new amount as
// the paid claim's coins land on it.
TEST(RewardScreens, AClaimWithoutAndWithAVideoPaysAndClosesTheDialog) {
    auto c = QuietLevel("claim");
    WriteRules(c.dir,
               {{"video_mode", "succeed"},
                {"offers", {{"8", {{"type", 3}, {"value", 80}, {"videovalue", 400}, {"doublevalue", 5}}}}}});
    std::string script = "wait 20\nclick " + kHud + "Lucky/Btn_Item\nwait 2\nsnapshot\n";
    script += "click " + kDialog + "Grp_Both/Btn_NormalGet2\nwaitsec 0.8\nsnapshot\nwaitsec 1\nsnapshot\n";
    script += "click " + kHud + "Lucky/Btn_Item\nwait 2\nclick " + kDialog + "Grp_Both/Btn_MultiVideoGet\n";
    script += "wait 5\nsnapshot\nwaitsec 1\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 5u) << run.out;

    const json& offered = snaps[0]["reward"]["dialog"];
    EXPECT_TRUE(offered["open"].get<bool>());
    EXPECT_EQ(offered["offer"]["sourceId"], 8);
    EXPECT_EQ(offered["group"], "Grp_Both");
    EXPECT_EQ(offered["amount"], "80");
    EXPECT_EQ(offered["multi"], "5倍领取");

    EXPECT_FALSE(snaps[1]["reward"]["dialog"]["open"].get<bool>()) << "closed by the confirmation";
    EXPECT_EQ(snaps[1]["player"]["Beans"], 80);
    const int counting = std::stoi(snaps[1]["reward"]["hud"]["beansShown"].get<std::string>());
    EXPECT_GT(counting, 0) << "counting up as the coins land";
    EXPECT_LT(counting, 80);
    EXPECT_EQ(snaps[2]["reward"]["hud"]["beansShown"], "80");

    EXPECT_FALSE(snaps[3]["reward"]["dialog"]["open"].get<bool>());
    EXPECT_EQ(snaps[3]["player"]["Beans"], 480) << "the video amount";
    EXPECT_EQ(snaps[4]["reward"]["hud"]["beansShown"], "480");
}

// A refused claim (the video is cooling down) shows the service's hint; the dialog stays.
TEST(RewardScreens, ARefusedClaimShowsTheServicesHintAndTheDialogStays) {
    auto c = QuietLevel("refused");
    WriteRules(c.dir, {{"video_mode", "cooldown"}, {"offers", {{"8", {{"type", 1}}}}}});
    std::string script = "wait 20\nclick " + kHud + "Lucky/Btn_Item\nwait 2\nclick " + kDialog +
                         "Grp_Video/Btn_VideoGet\nwait 3\nsnapshot\nshow Bootrap/Canvas/HintUI/HintItem\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 1u) << run.out;
    EXPECT_TRUE(snaps[0]["reward"]["dialog"]["open"].get<bool>());
    EXPECT_EQ(snaps[0]["player"]["Beans"], 0);
    bool hinted = false;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path") && line.value("text", "") == "视频冷却中，请稍后再试") hinted = true;
    EXPECT_TRUE(hinted) << run.out;
}

// The level-end offer (source 3) when a level is won, and the end-of-turn surprise
// (source 7) when a turn ends and the level goes on.
TEST(RewardScreens, TheLevelEndAndTheEndOfATurnOfferTheirRewards) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int source;
    } cases[] = {
        {"settlement", {kEmpty, ".    .    .    .    1/1  .    .    .    .", kEmpty}, 3},
        {"surprise", {".    .    .    .    .    .    .    .    1/99", kEmpty, kEmpty}, 7},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = e2e::WriteLevels(k.name, {{3, k.rows}}, 1);
        WriteRules(c.dir, {{"offers", {{"7", {{"offer_interval_seconds", 0}}}}}});
        auto run = e2e::Volley(c.dir, c.args, "wait 10\npress 0 2\nrelease 0 2\nwaitsec 6\nsnapshot\n");
        ASSERT_EQ(run.status, 0) << run.err;
        auto snaps = Snapshots(run.out);
        ASSERT_EQ(snaps.size(), 1u) << run.out;
        const json& dialog = snaps[0]["reward"]["dialog"];
        EXPECT_TRUE(dialog["open"].get<bool>());
        EXPECT_EQ(dialog["offer"]["sourceId"], k.source);
    }
}

// A reward square broken on a level that allows a box: the box opens; each video opens
// the next row, props are credited two seconds after; the red packet is claimed through
// the dialog (source 2) and then counts as paid.
TEST(RewardScreens, TheTreasureBoxOpensRowByRow) {
    const std::vector<std::string> rows = {".    .    .    .    .    .    .    .    1/99", kEmpty,
                                           ".    .    .    .    25/1 .    .    .    .", kEmpty, kEmpty};
    // The deal is random: a first run with the same seed tells where the packets are.
    auto p = e2e::WriteLevels("box-probe", {{3, rows}}, 1);
    auto c = e2e::WriteLevels("box", {{3, rows}}, 1);
    WriteRules(p.dir, {{"video_mode", "succeed"}});
    WriteRules(c.dir, {{"video_mode", "succeed"}});
    const std::string breakIt = "wait 10\npress 0 2\nrelease 0 2\nwaitsec 3\nsnapshot\n";
    auto probe = e2e::Volley(p.dir, p.args + " --seed 7", breakIt);
    ASSERT_EQ(probe.status, 0) << probe.err;
    auto probed = Snapshots(probe.out);
    ASSERT_EQ(probed.size(), 1u) << probe.out;
    const json& dealt = probed[0]["reward"]["box"];
    ASSERT_TRUE(dealt["open"].get<bool>()) << "the broken square opened the box";
    std::vector<int> contents = dealt["contents"].get<std::vector<int>>();
    ASSERT_EQ(contents.size(), 6u);
    int packetOfRow1 = -1;
    for (int k = 0; k < 3; ++k)
        if (contents[k] == 3) packetOfRow1 = k;
    ASSERT_GE(packetOfRow1, 0);

    std::string script = breakIt + "click " + kBox + "BtnOpenBox\nwait 5\nsnapshot\nwaitsec 2.2\nsnapshot\n";
    script +=
        "click " + kBox + "Row1/Box" + std::to_string(packetOfRow1 + 1) + "/AwardItem/Img_Hongbao\nwait 2\n";
    script += "snapshot\nclick " + kDialog + "Grp_Both/Btn_NormalGet2\nwait 5\nsnapshot\n";
    script += "click " + kBox + "BtnOpenBox\nwaitsec 2.5\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args + " --seed 7", script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 6u) << run.out;
    EXPECT_EQ(snaps[0]["reward"]["box"]["contents"], dealt["contents"]) << "the same deal with the same seed";

    int props[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        if (contents[k] != 3) ++props[contents[k]];
    const auto owned = [](const json& snap, const char* key) { return snap["prefs"].value(key, 0); };
    const json& opening = snaps[1];
    EXPECT_EQ(opening["reward"]["box"]["index"], 3);
    EXPECT_FALSE(opening["reward"]["box"]["boxes"][0]["opened"].get<bool>()) << "still opening";
    const json& opened = snaps[2];
    EXPECT_TRUE(opened["reward"]["box"]["boxes"][0]["opened"].get<bool>());
    EXPECT_EQ(owned(opened, "fireballnum"), props[0]);
    EXPECT_EQ(owned(opened, "increasenum"), props[1]);
    EXPECT_EQ(owned(opened, "bombnum"), props[2]);

    EXPECT_TRUE(snaps[3]["reward"]["dialog"]["open"].get<bool>());
    EXPECT_EQ(snaps[3]["reward"]["dialog"]["offer"]["sourceId"], 2);
    EXPECT_FALSE(snaps[4]["reward"]["dialog"]["open"].get<bool>());
    EXPECT_TRUE(snaps[4]["reward"]["box"]["boxes"][packetOfRow1]["paid"].get<bool>());
    EXPECT_EQ(snaps[4]["player"]["Beans"], 300);

    const json& all = snaps[5]["reward"]["box"];
    EXPECT_EQ(all["index"], 6);
    EXPECT_EQ(all["button"], "btn_grey");
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(all["boxes"][k]["opened"].get<bool>()) << k;
}

// A box's red packet claimed by video while the volley is still out: the game's time
// stands still under the video (the turn cannot end beneath it), the packet is paid once
// and greyed, the end of the turn's surprise comes only after, and a second tap pays
// nothing.
TEST(RewardScreens, ABoxPacketClaimedByVideoIsPaidOnceAndGreyed) {
    const std::vector<std::string> rows = {".    .    .    .    .    .    .    .    1/99", kEmpty,
                                           ".    .    .    .    25/1 .    .    .    .", kEmpty, kEmpty};
    auto c = e2e::WriteLevels("box-once", {{3, rows}}, 40);
    WriteRules(c.dir, {{"video_seconds", 2},
                       {"video_cooldown_seconds", 0},
                       {"offers", {{"7", {{"offer_interval_seconds", 0}, {"cooldown_seconds", 0}}}}}});
    // The deal is random; with this seed the first row's packet is in its third box.
    const std::string packet = "click " + kBox + "Row1/Box3/AwardItem/Img_Hongbao\nwait 2\n";
    std::string script = "wait 10\npress 0 2\nrelease 0 2\nwaitsec 0.6\nsnapshot\n";
    script += "click " + kBox + "BtnOpenBox\nwait 2\nwaitsec 4.5\n" + packet;
    script += "click " + kDialog + "Grp_Both/Btn_MultiVideoGet\nwait 3\nsnapshot\n";
    script += "waitsec 1\nsnapshot\nwaitsec 1.5\nsnapshot\n";
    script += "show " + kBox + "Row1/Box3/AwardItem/Img_Hongbao\n";
    script += "waitsec 8\nsnapshot\n" + packet + "wait 3\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args + " --seed 7", script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 6u) << run.out;
    const json& dealt = snaps[0]["reward"]["box"];
    ASSERT_TRUE(dealt["open"].get<bool>()) << "the square broke early in the volley";
    ASSERT_EQ(dealt["contents"][2], 3) << "the deal of seed 7 has changed: " << dealt["contents"];
    const json& playing = snaps[1];
    ASSERT_FALSE(playing["ads"]["video"].is_null()) << "the claim's video plays";
    EXPECT_EQ(playing["reward"]["dialog"]["offer"]["sourceId"], 2);
    EXPECT_EQ(snaps[2]["play"], playing["play"]) << "nothing moves on the board under the video";
    EXPECT_EQ(snaps[2]["time"], playing["time"]) << "the game's time stands still";
    const json& paid = snaps[3];
    EXPECT_TRUE(paid["ads"]["video"].is_null());
    EXPECT_TRUE(paid["reward"]["box"]["boxes"][2]["paid"].get<bool>());
    EXPECT_EQ(paid["player"]["Beans"], 900);
    const json shown = e2e::SplitLines(run.out, "reward").shows.at(0);
    EXPECT_EQ(shown["visible"], true);

    // The volley ends after the video; its surprise offer comes then, and the packet, once
    // paid, pays nothing more.
    const json& after = snaps[4];
    EXPECT_TRUE(after["play"]["endTurn"].get<bool>());
    EXPECT_TRUE(after["reward"]["dialog"]["open"].get<bool>());
    EXPECT_EQ(after["reward"]["dialog"]["offer"]["sourceId"], 7);
    EXPECT_EQ(after["player"]["Beans"], 900);
    EXPECT_TRUE(after["reward"]["box"]["boxes"][2]["paid"].get<bool>());
    EXPECT_EQ(snaps[5]["player"]["Beans"], 900) << "the packet pays once";
    EXPECT_EQ(snaps[5]["reward"]["dialog"]["offer"]["sourceId"], 7) << "a paid packet offers nothing more";
}

// The daily bonus button opens the service's page: on the desktop the stand-in shows it
// over the game, which stands still under it, with the day's bonus; its close button
// or the back key closes it, and its withdraw button opens the game's withdrawal screen.
TEST(RewardScreens, TheDailyBonusOpensTheServicesPage) {
    auto c = QuietLevel("bonus-page");
    const std::string page = "LocalPageOverlay/Page";
    std::string script = "wait 20\nclick " + kHud + "DailyBonus/ItemRoot/Btn_Item\nwait 3\n";
    script += "show " + page + "\nshow " + page + "/Amount\nsnapshot\nwaitsec 2\nsnapshot\n";
    script += "click " + page + "/Close\nwait 3\nshow " + page + "\n";
    script +=
        "click " + kHud + "DailyBonus/ItemRoot/Btn_Item\nwait 3\nback\nwait 3\nshow " + page + "\nsnapshot\n";
    script += "click " + kHud + "DailyBonus/ItemRoot/Btn_Item\nwait 3\nclick " + page + "/Withdraw\nwait 3\n";
    script += "show " + page + "\nshow Bootrap/Canvas/RedpacketWithdrawalUI\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    const e2e::Lines lines = e2e::SplitLines(run.out, "reward");
    ASSERT_EQ(lines.shows.size(), 6u) << run.out;
    ASSERT_EQ(lines.snaps.size(), 3u) << run.out;
    EXPECT_EQ(lines.shows[0]["visible"], true) << "the page is up";
    EXPECT_EQ(lines.shows[0]["text"], "每日红包");
    EXPECT_EQ(lines.shows[1]["text"], "0.88 元");
    EXPECT_EQ(lines.snaps[1]["time"], lines.snaps[0]["time"]) << "the game waits under the page";
    EXPECT_EQ(lines.shows[2]["active"], false) << "closed";
    EXPECT_EQ(lines.shows[3]["active"], false) << "closed by the back key";
    EXPECT_EQ(lines.snaps[2]["shell"]["backGame"], 0) << "which went no further: no pause";
    EXPECT_EQ(lines.shows[4]["active"], false) << "closed by its withdraw button";
    EXPECT_EQ(lines.shows[5]["active"], true) << "which opened the withdrawal screen";
}

// The daily bonus points its hand until the first tap, and remembers that across runs.
TEST(RewardScreens, TheDailyBonusGuideIsRememberedAcrossARestart) {
    auto c = QuietLevel("bonus");
    auto first = e2e::Volley(
        c.dir, c.args,
        "wait 10\nsnapshot\nclick " + kHud + "DailyBonus/ItemRoot/Btn_Item\nwait 2\nsnapshot\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto before = Snapshots(first.out);
    ASSERT_EQ(before.size(), 2u) << first.out;
    EXPECT_EQ(before[0]["reward"]["hud"]["dailyBonus"]["animation"], "idle");
    EXPECT_EQ(before[1]["reward"]["hud"]["dailyBonus"]["animation"], "idle_nohand");

    auto second = e2e::Volley(c.dir, c.args, "wait 10\nsnapshot\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto after = Snapshots(second.out);
    ASSERT_EQ(after.size(), 1u) << second.out;
    EXPECT_EQ(after[0]["prefs"]["RedpacketMainUI_DailyBonus"], 1);
    EXPECT_TRUE(after[0]["reward"]["hud"]["dailyBonus"]["hasCompletedGuide"].get<bool>());
    EXPECT_EQ(after[0]["reward"]["hud"]["dailyBonus"]["animation"], "idle_nohand");
}

// A played level with stars and ball hits: no reward panel is missing any more, and the
// ball hits earn beans at the stand-in's modest rate.
TEST(RewardScreens, PlayFindsEveryRewardPanel) {
    auto c = e2e::WriteLevels("stars",
                              {{3,
                                {kEmpty, ".    .    .    .    1/6  .    .    .    .",
                                 ".    .    .    .    1/6  .    .    .    ."}}},
                              3);
    auto run = e2e::Volley(c.dir, c.args, "wait 10\npress 0 2\nrelease 0 2\nwaitsec 6\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* panel : {"RedpacketMainUI", "RedpacketFlyUI", "BoxUI", "RedpacketADUI"})
        EXPECT_EQ(run.err.find(std::string("Can't find ui with name:") + panel + "\n"), std::string::npos)
            << panel << "\n"
            << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 1u) << run.out;
    EXPECT_GT(snaps[0]["reward"]["hud"]["ballRewards"]["requests"].get<int>(), 0);
    EXPECT_GT(snaps[0]["player"]["Beans"].get<int>(), 0);
}

// The HUD's widgets on short cool-downs, and the service's own messages through `sdk`:
// the air-drop comes up and leaves 20 s later, the limited-time button becomes
// claimable, bubbles fill, the red dot comes on, beans arriving count up, and a payment
// of another offer leaves an open dialog open.
TEST(RewardScreens, TheHudWidgetsFollowTheServicesCooldownsAndMessages) {
    auto c = QuietLevel("hud");
    WriteRules(c.dir, {{"offers",
                        {{"4", {{"cooldown_seconds", 2}}},
                         {"5", {{"cooldown_seconds", 3}}},
                         {"6", {{"cooldown_seconds", 2}}},
                         {"8", {{"type", 2}}}}}});
    std::string script = "wait 10\nsnapshot\nwaitsec 4.5\nsnapshot\nwaitsec 20\nsnapshot\n";
    script += "sdk {\"action\":\"withdraw_redot\",\"jsonData\":{}}\n";
    script +=
        "sdk {\"action\":\"beans_add_sync\",\"jsonData\":{\"addAmount\":500,\"userAmount\":500}}\nwait "
        "10\nsnapshot\n";
    script += "click " + kHud + "Lucky/Btn_Item\nwait 2\n";
    script +=
        "sdk "
        "{\"action\":\"redpacket_got\",\"jsonData\":{\"code\":0,\"msg\":\"x\",\"configId\":\"not-this-one\"}}"
        "\n";
    script += "wait 5\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 5u) << run.out;

    const json& start = snaps[0]["reward"]["hud"];
    EXPECT_EQ(start["airdrop"]["state"], "CD");
    EXPECT_FALSE(start["airdrop"]["shown"].get<bool>());
    EXPECT_EQ(start["limitTime"]["text"], "0:03");
    EXPECT_EQ(start["bubbles"]["slots"], json::array({false, false, false}));
    EXPECT_EQ(start["dailyBonus"]["animation"], "idle");
    EXPECT_FALSE(start["redPoint"].get<bool>());

    const json& up = snaps[1]["reward"]["hud"];
    EXPECT_EQ(up["airdrop"]["state"], "Show");
    EXPECT_TRUE(up["airdrop"]["shown"].get<bool>());
    EXPECT_EQ(up["limitTime"]["state"], "Show");
    EXPECT_EQ(up["limitTime"]["text"], "待领取");
    EXPECT_EQ(up["bubbles"]["slots"][0], true);

    const json& later = snaps[2]["reward"]["hud"];
    EXPECT_EQ(later["airdrop"]["state"], "Show") << "it left after 20 s and came up again 2 s later";
    EXPECT_LT(later["airdrop"]["showFactor"].get<double>(), 5);
    EXPECT_EQ(later["bubbles"]["slots"], json::array({true, true, true}));
    EXPECT_EQ(later["bubbles"]["state"], "None");

    const json& paid = snaps[3]["reward"]["hud"];
    EXPECT_TRUE(paid["redPoint"].get<bool>());
    const int shown = std::stoi(paid["beansShown"].get<std::string>());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 500) << "counting up";
    EXPECT_EQ(snaps[3]["player"]["Beans"], 500);

    EXPECT_TRUE(snaps[4]["reward"]["dialog"]["open"].get<bool>()) << "another offer's payment";
    EXPECT_EQ(snaps[4]["reward"]["dialog"]["group"], "Grp_Normal");
}
