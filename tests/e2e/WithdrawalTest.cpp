// The withdrawal screens end to end, headless, against the service stand-in: a player
// opens the screen, binds, withdraws, is refused for each rule, and reads the records.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "VolleyProcess.h"

namespace {

using nlohmann::json;

// Both screen paths end in a slash because a child's name is appended to them directly; kHint is
// already complete and is used as it stands.
const std::string kScreen = "Bootrap/Canvas/RedpacketWithdrawalUI/";
const std::string kRecords = "Bootrap/Canvas/RedpacketWithdrawalRecordUI/";
const std::string kHint = "Bootrap/Canvas/HintUI/HintItem/Content";
// Past boot, the service asks the game to open its withdrawal screen.
const std::string kOpen =
    "wait 60\nsdk {\"action\":\"open_withdraw_page\",\"jsonData\":{\"from\":\"bonus\"}}\nwait 3\n";
const std::string kBind = "click " + kScreen + "WxBindBtn\nwaitsec 2\n";
const std::string kWithdraw = "click " + kScreen + "WithdrawalBtn\nwait 3\n";

using e2e::Lines;
// A snapshot without a "withdrawal" section is dropped, not kept as a gap, so the tests assert the
// snapshot count before they index into snaps.
Lines Parse(const std::string& out) {
    return e2e::SplitLines(out, "withdrawal");
}

// Puts the service's rules in a new data folder and then plays the script there with debug lines
// on. Names must differ within one process, since FreshDir empties a folder of the same name.
// dirOut is for a test that reads files from the folder after the run.
e2e::Run Play(const std::string& name, int startBeans, const std::string& script,
              std::filesystem::path* dirOut = nullptr) {
    auto dir = e2e::FreshDir(name);
    // The temporary stream closes at the end of this statement, so the rules are on disk before
    // the game starts.
    std::ofstream(dir / "service_rules.json") << json{{"start_beans", startBeans}}.dump();
    if (dirOut) *dirOut = dir;
    return e2e::Volley(dir, "", script);
}

// Looks an option up by id, not by position. The reference points into the withdrawal passed in,
// which must outlive it. An unknown id gives a null value, and reading a key of that makes the
// json library throw, which fails the test.
const json& Option(const json& withdrawal, const char* tab, int id) {
    static const json none;
    for (const json& option : withdrawal[std::string(tab) + "Options"])
        if (option["id"] == id) return option;
    return none;
}

}  // namespace

// The three snapshots are the screen opened, the account bound and the withdrawal made. The first
// option costs 3000 beans for 0.3 yuan, so 123456 beans become 120456.
TEST(Withdrawal, ABoundPlayerWithdrawsTheFirstNoviceOptionAndTheScreenReloads) {
    const std::string script =
        kOpen + "snapshot\n" + kBind + "snapshot\n" + kWithdraw + "snapshot\nshow " + kHint + "\n";
    auto run = Play("withdraw-ok", 123456, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u);

    const json& opened = lines.snaps[0]["withdrawal"];
    EXPECT_TRUE(opened["open"]);
    EXPECT_EQ(opened["CoinNum"], "123456");
    // 10000 beans are one yuan, so 123456 beans are 12.3456, shown rounded to two places.
    EXPECT_EQ(opened["RmbNum"], "12.35元");
    EXPECT_TRUE(opened["bindShown"]);
    EXPECT_EQ(opened["tab"], "novice");
    EXPECT_EQ(opened["selected"], 1);
    EXPECT_EQ(opened["withdrawSprite"], "Image/UI/anniu_chengse_da");
    EXPECT_TRUE(opened["fjbeansShown"]);
    EXPECT_EQ(Option(opened, "novice", 1)["flag"], "剩余1次");
    EXPECT_EQ(Option(opened, "novice", 1)["sprite"], "Image/UI/anniu_zi_1");
    EXPECT_FALSE(lines.snaps[0]["player"]["RedpackedPointState"]);  // on at boot, off on opening

    const json& bound = lines.snaps[1]["withdrawal"];
    EXPECT_FALSE(bound["bindShown"]);
    EXPECT_TRUE(bound["boundShown"]);

    const json& after = lines.snaps[2]["withdrawal"];
    EXPECT_EQ(after["CoinNum"], "120456");
    EXPECT_EQ(after["RmbNum"], "12.05元");
    EXPECT_EQ(lines.snaps[2]["player"]["Beans"], 120456);
    EXPECT_EQ(Option(after, "novice", 1)["sprite"], "Image/UI/anniu_zi_2");
    EXPECT_EQ(Option(after, "novice", 1)["flag"], nullptr);  // once ever: no "明日再来"
    EXPECT_TRUE(Option(after, "novice", 1)["amountBlack"]);
    EXPECT_EQ(after["selected"], 2);  // the next novice option with a use left
    ASSERT_EQ(lines.shows.size(), 1u);
    EXPECT_EQ(lines.shows[0]["text"], "提现申请已提交，请耐心等待到账");
}

// Each case breaks one rule and keeps the other: 500000 beans without binding, then a bound player
// with 2999 beans, one short of what the first option costs.
TEST(Withdrawal, EachRuleRefusesAndNothingIsDeducted) {
    const struct {
        const char* name;
        int startBeans;
        std::string steps;
        const char* hint;  // the service's text
    } cases[] = {
        {"not bound", 500000, kWithdraw, "请先绑定微信再提现"},
        {"not enough beans", 2999, kBind + kWithdraw, "金豆不足，无法提现"},
        // The game's own rule, a used-up novice option, is the next test's.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = kOpen + c.steps + "snapshot\nshow " + kHint + "\n";
        // c must be a reference: its distance from the start of the array is the case's index,
        // which gives each case a folder of its own.
        auto run = Play(std::string("withdraw-refused-") + std::to_string(&c - cases), c.startBeans, script);
        ASSERT_EQ(run.status, 0) << run.err;
        Lines lines = Parse(run.out);
        ASSERT_EQ(lines.snaps.size(), 1u);
        EXPECT_EQ(lines.snaps[0]["player"]["Beans"], c.startBeans);
        EXPECT_EQ(lines.snaps[0]["withdrawal"]["CoinNum"], std::to_string(c.startBeans));
        ASSERT_EQ(lines.shows.size(), 1u);
        EXPECT_EQ(lines.shows[0]["text"], c.hint);
        EXPECT_EQ(lines.snaps[0]["withdrawal"]["selected"], 1);  // the option stays chosen
    }
}

TEST(Withdrawal, UsedUpNoviceOptionsCannotBeChosenAndTheScreenMovesToTheNoLimitTab) {
    // Every novice option spent: 0.3 and 1 yuan once ever, 0.5 yuan once today.
    std::string spend = kOpen + kBind;
    // The same step can be repeated because the screen moves its choice to the next usable option
    // after a withdrawal: 3000, 5000, then 10000 beans, which leaves 482000.
    for (int i = 0; i < 3; ++i) spend += kWithdraw;
    spend += "snapshot\nclick " + kScreen + "CloseBtn\nwait 2\n" + kOpen + "snapshot\n";
    // Going back to the novice tab by hand leaves nothing selected, so the withdrawal that follows
    // has no option to act on and the balance must stay at 482000.
    spend += "click " + kScreen + "NoviceBtn\nwait 1\n" + kWithdraw + "snapshot\n";
    auto run = Play("withdraw-usedup", 500000, spend);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u);
    EXPECT_EQ(lines.snaps[0]["player"]["Beans"], 500000 - 3000 - 5000 - 10000);

    const json& reopened = lines.snaps[1]["withdrawal"];
    EXPECT_EQ(reopened["tab"], "nolimit");
    EXPECT_EQ(reopened["selected"], 11);
    EXPECT_TRUE(reopened["withdrawObjShown"]);
    EXPECT_FALSE(reopened["fjbeansShown"]);

    const json& novice = lines.snaps[2]["withdrawal"];
    EXPECT_EQ(novice["tab"], "novice");
    EXPECT_EQ(novice["selected"], nullptr);
    EXPECT_EQ(novice["withdrawSprite"], "Image/UI/anniu_hui_da");
    EXPECT_EQ(Option(novice, "novice", 2)["flag"], "明日再来");
    EXPECT_EQ(Option(novice, "novice", 3)["flag"], nullptr);
    EXPECT_EQ(lines.snaps[2]["player"]["Beans"], 500000 - 18000);  // withdraw asked nothing
}

TEST(Withdrawal, TheRecordsScreenOpenedTwiceShowsTheListEachTimeAndAsksEachTime) {
    std::string script = kOpen + kBind + kWithdraw;
    script += "click " + kScreen + "WithdrawalRecordBtn\nwait 3\nsnapshot\n";
    // During the long wait the service moves the record on from Status_1 to Status_2; without it
    // the cached list and the fresh answer would look the same.
    script += "click " + kRecords + "CloseBtn\nwait 2\nwaitsec 130\n";
    // One snapshot comes straight after the click, before the answer has been waited for, and must
    // still show the old list; the one after the wait must show the new one.
    script += "click " + kScreen + "WithdrawalRecordBtn\nsnapshot\nwait 3\nsnapshot\n";
    std::filesystem::path dir;
    auto run = Play("withdraw-records", 123456, script, &dir);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u);

    const json& first = lines.snaps[0]["records"];
    EXPECT_TRUE(first["open"]);
    EXPECT_EQ(first["listHeight"], 1816);
    ASSERT_EQ(first["rows"].size(), 1u);
    EXPECT_EQ(first["rows"][0]["amount"], "+0.3元");
    EXPECT_EQ(first["rows"][0]["msg"], "审核中");
    EXPECT_EQ(first["rows"][0]["marks"], json::array({"Status_1"}));
    const std::string date = first["rows"][0]["date"];
    EXPECT_EQ(date.find('\n'), 10u);  // the date above the time

    // Reopened: the known list at once, then the service's fresh answer.
    const json& cached = lines.snaps[1]["records"];
    ASSERT_EQ(cached["rows"].size(), 1u);
    EXPECT_EQ(cached["rows"][0]["marks"], json::array({"Status_1"}));
    const json& fresh = lines.snaps[2]["records"];
    ASSERT_EQ(fresh["rows"].size(), 1u);
    EXPECT_EQ(fresh["rows"][0]["marks"], json::array({"Status_2"}));

    const std::string log = e2e::ReadAll(dir / "volley.log");
    size_t asked = 0;
    // Searching on from at + 1 keeps the loop from finding the same entry forever. Two openings
    // must give 2; a cached list that suppressed the second request would give 1.
    for (size_t at = log.find("返回值：withdraw_record"); at != std::string::npos;
         at = log.find("返回值：withdraw_record", at + 1))
        ++asked;
    EXPECT_EQ(asked, 2u);
}

// Every option button carries a name of its own, so a script reaches each one: the
// novice tab's three, and the no-limit tab's four.
TEST(Withdrawal, EveryOptionButtonIsReachedByItsOwnName) {
    std::string script = kOpen;
    // The novice buttons are asked for before the click on NoLimitBtn and the others after it,
    // because each must be visible when asked for.
    for (int i = 1; i <= 3; ++i)
        script += "show " + kScreen + "NovicePanel/Content/NoviceGearItem" + std::to_string(i) + "\n";
    script += "click " + kScreen + "NoLimitBtn\nwait 3\n";
    for (int i = 1; i <= 4; ++i)
        script += "show " + kScreen + "NoLimitPanel/Content/NolimitGearItem" + std::to_string(i) + "\n";
    e2e::Run run = Play("option-names", 0, script);
    ASSERT_EQ(run.status, 0) << run.err;
    const Lines lines = Parse(run.out);
    ASSERT_EQ(lines.shows.size(), 7u) << run.out;
    std::set<std::string> texts;
    for (const json& shown : lines.shows) {
        EXPECT_TRUE(shown["found"].get<bool>()) << shown["path"];
        EXPECT_TRUE(shown["visible"].get<bool>()) << shown["path"];
        // An answer without text counts as an empty string, so two of them would merge in the set
        // and bring its size below seven.
        texts.insert(shown.value("text", ""));
    }
    EXPECT_EQ(texts.size(), 7u) << "seven different options, not one of them seven times";
}

// The option cards are copies of one template each: a tap on any of them selects that
// option, on both tabs, and the no-limit tab comes back on the option picked last.
TEST(Withdrawal, EveryOptionOfBothTabsCanBeChosenAndTheNoLimitTabKeepsThePick) {
    // A first run reads which options exist, so the clicks and expected ids of the second run
    // follow the game's own list instead of being written here.
    auto probe = Play("withdraw-options-probe", 123456,
                      kOpen + "snapshot\nclick " + kScreen + "NoLimitBtn\nwait 2\nsnapshot\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    Lines shown = Parse(probe.out);
    ASSERT_EQ(shown.snaps.size(), 2u);
    const json novice = shown.snaps[0]["withdrawal"]["noviceOptions"];
    const json nolimit = shown.snaps[1]["withdrawal"]["nolimitOptions"];
    ASSERT_GE(novice.size(), 2u);
    ASSERT_GE(nolimit.size(), 3u);

    std::string script = kOpen;
    // i counts down from the size and the loop ends at 0, so the unsigned value never wraps.
    // Button names count from 1, the json arrays from 0.
    for (size_t i = novice.size(); i >= 1; --i)  // last first: the default is the first
        script += "click " + kScreen + "NovicePanel/Content/NoviceGearItem" + std::to_string(i) +
                  "\nwait 1\nsnapshot\n";
    script += "click " + kScreen + "NoLimitBtn\nwait 2\n";
    for (size_t i = nolimit.size(); i >= 1; --i)
        script += "click " + kScreen + "NoLimitPanel/Content/NolimitGearItem" + std::to_string(i) +
                  "\nwait 1\nsnapshot\n";
    // Pick the second, go to the other tab and back, then close and open the screen.
    script += "click " + kScreen + "NoLimitPanel/Content/NolimitGearItem2\nwait 1\n";
    script += "click " + kScreen + "NoviceBtn\nwait 2\nclick " + kScreen + "NoLimitBtn\nwait 2\nsnapshot\n";
    script += "click " + kScreen + "CloseBtn\nwait 2\n" + kOpen + "click " + kScreen +
              "NoLimitBtn\nwait 2\nsnapshot\n";
    auto run = Play("withdraw-options", 123456, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), novice.size() + nolimit.size() + 2);

    // at runs on through both loops, in the order the clicks were made, and ends on the first of
    // the two closing snapshots.
    size_t at = 0;
    for (size_t i = novice.size(); i >= 1; --i, ++at) {
        SCOPED_TRACE("novice option " + std::to_string(i));
        const json& w = lines.snaps[at]["withdrawal"];
        EXPECT_EQ(w["tab"], "novice");
        EXPECT_EQ(w["selected"], novice[i - 1]["id"]);
        EXPECT_EQ(Option(w, "novice", novice[i - 1]["id"])["sprite"], "Image/UI/anniu_zi_1");
    }
    for (size_t i = nolimit.size(); i >= 1; --i, ++at) {
        SCOPED_TRACE("no-limit option " + std::to_string(i));
        const json& w = lines.snaps[at]["withdrawal"];
        EXPECT_EQ(w["tab"], "nolimit");
        EXPECT_EQ(w["selected"], nolimit[i - 1]["id"]);
    }
    // nolimit[1] is NolimitGearItem2. The clicks in the loop ended on the first option, so a tab
    // that went back to its first option would not pass.
    EXPECT_EQ(lines.snaps[at]["withdrawal"]["selected"], nolimit[1]["id"]) << "back from the novice tab";
    EXPECT_EQ(lines.snaps[at + 1]["withdrawal"]["selected"], nolimit[1]["id"]) << "the screen opened again";
}
