#include "StandInFixture.h"

using service::StandIn;
using service::testing::Answer;
using service::testing::StandInTest;

namespace {

constexpr int kNovice30Cents = 1;  // 0.3 yuan = 3000 beans, once ever
// At the rate of the line above, 10000 beans to the yuan, this option costs 200000 beans.
constexpr int kNoLimit20Yuan = 11;

class Withdrawals : public StandInTest {
protected:
    // The binding is not there after 1.0 s but is after 1.6 s, as the first test shows. Reading
    // the answer here also leaves the queue empty for the caller. A failed ASSERT leaves this
    // helper only, and the calling test runs on.
    void Bind() {
        busi.CallStatic("wxBind");
        Run(1.6);
        ASSERT_EQ(Actions(Answers()), (std::vector<std::string>{"wxbind"}));
    }
    // Returns the first answer and drops the others read with it, such as the beans_add_sync after
    // a success. Tests that look at that second answer call withdraw themselves.
    Answer WithdrawAnswer(int optionId) {
        busi.CallStatic("withdraw", {optionId});
        auto answers = Answers();
        EXPECT_FALSE(answers.empty());
        EXPECT_EQ(answers.front().action, "withdraw");
        return answers.empty() ? Answer{} : answers.front();
    }
    // Fetches the configuration anew on each call, so residue and daysUp follow the current clock
    // and earlier withdrawals. An id that is not listed gives a JSON null.
    nlohmann::json Option(int id) {
        nlohmann::json config =
            nlohmann::json::parse(busi.CallStaticString("getNewWithdrawConfig", {}, "{}"));
        for (const auto& option : config["withdrawConfigs"]) {
            if (option["id"] == id) return option;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(Withdrawals, RefusedWithoutBindingOrBalanceAndNothingIsDeducted) {
    // One bean short of the 3000 the option costs, so once the account is bound the balance is the
    // one thing left to refuse it.
    Install({{"start_beans", 2999}});
    Answer unbound = WithdrawAnswer(kNovice30Cents);
    EXPECT_NE(unbound.data["code"], 0);
    EXPECT_FALSE(unbound.data["msg"].get<std::string>().empty());

    busi.CallStatic("wxBind");
    Run(1.0);
    EXPECT_TRUE(Answers().empty());  // the binding takes a moment of game time
    // The last argument is the opposite of the expected value, so a call that merely fell back to
    // it would fail the test.
    EXPECT_FALSE(busi.CallStaticBool("isWXBind", {}, true));
    Run(0.6);
    const auto bound = Answers();
    ASSERT_EQ(Actions(bound), (std::vector<std::string>{"wxbind"}));
    EXPECT_EQ(bound[0].data["code"], 0);
    EXPECT_TRUE(busi.CallStaticBool("isWXBind", {}, false));

    Answer poor = WithdrawAnswer(kNovice30Cents);
    EXPECT_NE(poor.data["code"], 0);
    // The two refusals must carry different texts, so the player can tell a missing binding from a
    // low balance.
    EXPECT_NE(poor.data["msg"], unbound.data["msg"]);
    EXPECT_NE(WithdrawAnswer(999).data["code"], 0);

    EXPECT_EQ(Beans(), 2999);
    EXPECT_EQ(Option(kNovice30Cents)["residue"], 1);
    busi.CallStatic("getWithdrawRecord", {0});
    const auto records = Answers();
    ASSERT_EQ(Actions(records), (std::vector<std::string>{"withdraw_record"}));
    EXPECT_TRUE(records[0].data["data"].empty());
}

TEST_F(Withdrawals, SuccessDeductsAndStoresARecordTheRecordsCallReturns) {
    // Enough for both withdrawals: 250000 - 3000 = 247000, then 247000 - 200000 = 47000.
    Install({{"start_beans", 250000}});
    Bind();

    Answer done = WithdrawAnswer(kNovice30Cents);
    EXPECT_EQ(done.data["code"], 0);
    EXPECT_TRUE(done.data["refresh"]);
    EXPECT_EQ(Beans(), 247000);
    EXPECT_EQ(Option(kNovice30Cents)["residue"], 0);
    EXPECT_NE(WithdrawAnswer(kNovice30Cents).data["code"], 0);  // a novice option's only use is spent

    // Sets the two records ten seconds apart, so that newest first has a clear meaning below.
    Advance(std::chrono::seconds(10));
    busi.CallStatic("withdraw", {kNoLimit20Yuan});
    auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"withdraw", "beans_add_sync"}));
    EXPECT_EQ(answers[1].data["userAmount"], 47000);
    EXPECT_EQ(answers[1].data["addAmount"], -200000);

    busi.CallStatic("getWithdrawRecord", {0});
    answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"withdraw_record"}));
    const nlohmann::json& records = answers[0].data["data"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(answers[0].data["code"], 0);
    EXPECT_EQ(records[0]["amount"], 20.0);  // newest first
    EXPECT_EQ(records[1]["amount"], 0.3);
    EXPECT_EQ(records[0]["status"], 1);
    const std::string date = records[1]["date"];
    EXPECT_EQ(date.size(), 19u);  // "2024-03-13 12:00:00": date and time apart by one blank
    EXPECT_EQ(date.find(' '), 10u);
    EXPECT_FALSE(records[0]["info"].get<std::string>().empty());
}

TEST_F(Withdrawals, DailyNoviceOptionComesBackTheNextDay) {
    Install({{"start_beans", 100000}});
    Bind();
    // The option has one use a day: taking it brings residue from 1 to 0 and daysUp from 0 to 1,
    // and leaves the other novice option's daysUp alone.
    EXPECT_EQ(WithdrawAnswer(2).data["code"], 0);  // 0.5 yuan, once a day
    EXPECT_EQ(Option(2)["residue"], 0);
    EXPECT_EQ(Option(2)["daysUp"], 1);
    EXPECT_EQ(Option(kNovice30Cents)["daysUp"], 0);
    // The fixture starts at local noon, so this lands in the middle of the next day, where the use
    // is back and daysUp is 0 again.
    Advance(std::chrono::hours(24));
    EXPECT_EQ(Option(2)["residue"], 1);
    EXPECT_EQ(Option(2)["daysUp"], 0);
}

TEST_F(Withdrawals, RedDotWhenTheBalanceFirstReachesTheSmallestWithdrawal) {
    Install({{"start_beans", 2900}});
    EXPECT_FALSE(busi.CallStaticBool("isWithdrawRedotShow", {}, true));
    Claim(Offer(3)["configId"], false);  // +200: 3100 beans, above 0.3 yuan
    EXPECT_EQ(Actions(Answers()),
              (std::vector<std::string>{"redpacket_got", "beans_add_sync", "withdraw_redot"}));
    EXPECT_TRUE(busi.CallStaticBool("isWithdrawRedotShow", {}, false));
    // The balance was already above the smallest withdrawal, so this claim crosses nothing and
    // sends no second withdraw_redot.
    Claim(Offer(3)["configId"], false);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
}

TEST_F(Withdrawals, EveryRefusalDeductsNothingAndWritesNoRecord) {
    // Each row breaks one condition and meets the others: 500000 beans cover any option used here,
    // and 199999 is one bean below the 200000 that 20 yuan cost.
    const struct {
        const char* name;
        int startBeans;
        bool bind;
        int option;
        int spendFirst;  // an option taken once before the refused try, or 0
    } cases[] = {
        {"not bound", 500000, false, kNoLimit20Yuan, 0},
        {"an option the service does not have", 500000, true, 999, 0},
        {"a novice option used up", 500000, true, kNovice30Cents, kNovice30Cents},
        {"not enough beans", 199999, true, kNoLimit20Yuan, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn::Uninstall();
        // The state file survives an uninstall, and an install over it keeps the old balance and
        // records. Without the removal, start_beans of the next case would not take effect.
        std::filesystem::remove(dataDir / StandIn::kStateFile);
        Install({{"start_beans", c.startBeans}});
        if (c.bind) Bind();
        int before = Beans();
        int recordsBefore = 0;
        if (c.spendFirst) {
            ASSERT_EQ(WithdrawAnswer(c.spendFirst).data["code"], 0);
            // Read again because the first, successful use has lowered the balance and left one
            // record. The refused try is measured against that state.
            before = Beans();
            recordsBefore = 1;
        }
        // Empties the queue, so the next read holds the answer to the refused try alone.
        Answers();
        busi.CallStatic("withdraw", {c.option});
        const auto answers = Answers();
        ASSERT_EQ(Actions(answers), (std::vector<std::string>{"withdraw"}));  // no beans_add_sync
        EXPECT_NE(answers[0].data["code"], 0);
        EXPECT_FALSE(answers[0].data["msg"].get<std::string>().empty());
        EXPECT_EQ(Beans(), before);
        busi.CallStatic("getWithdrawRecord", {0});
        EXPECT_EQ(Answers()[0].data["data"].size(), static_cast<size_t>(recordsBefore));
    }
}

TEST_F(Withdrawals, ASuccessDeductsOnceWritesOneRecordAndTheRecordMovesThroughItsStatuses) {
    // The review time is the length of each stage: status 1 up to 119 s, 2 from 120 s to 239 s,
    // and 6 from 240 s on. The timeline probes both sides of each change and a much later moment.
    Install({{"start_beans", 250000}, {"withdraw_review_seconds", 120}});
    Bind();
    busi.CallStatic("withdraw", {kNoLimit20Yuan});
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"withdraw", "beans_add_sync"}));
    EXPECT_EQ(answers[1].data["addAmount"], -200000);
    EXPECT_EQ(Beans(), 50000);

    const struct {
        int afterSeconds;
        int status;
    } timeline[] = {{0, 1}, {119, 1}, {120, 2}, {239, 2}, {240, 6}, {3600, 6}};
    int elapsed = 0;
    for (const auto& t : timeline) {
        // The table counts seconds from the withdrawal, while Advance adds to the clock, so just
        // the difference is passed: from 119 to 120 it moves one second.
        Advance(std::chrono::seconds(t.afterSeconds - elapsed));
        elapsed = t.afterSeconds;
        busi.CallStatic("getWithdrawRecord", {0});
        const auto records = Answers();
        ASSERT_EQ(records[0].data["data"].size(), 1u);
        EXPECT_EQ(records[0].data["data"][0]["status"], t.status) << "after " << t.afterSeconds << " s";
        EXPECT_FALSE(records[0].data["data"][0]["info"].get<std::string>().empty());
    }
    EXPECT_EQ(Beans(), 50000);  // asking for records never deducts again

    // Installed again over the same state file: the record and the balance are kept.
    StandIn::Uninstall();
    // No overrides are passed, but the rules file of the first install is still in the folder with
    // its 250000 start beans. A balance of 50000 therefore has to come from the state file.
    Install();
    EXPECT_EQ(Beans(), 50000);
    busi.CallStatic("getWithdrawRecord", {0});
    EXPECT_EQ(Answers()[0].data["data"].size(), 1u);
}
