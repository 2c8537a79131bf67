#include "StandInFixture.h"

using service::testing::Answer;
using service::testing::StandInTest;

namespace {

constexpr int kNovice30Cents = 1;  // 0.3 yuan = 3000 beans, once ever
constexpr int kNoLimit20Yuan = 11;

class Withdrawals : public StandInTest {
protected:
    void Bind() {
        busi.CallStatic("wxBind");
        Run(1.6);
        ASSERT_EQ(Actions(Answers()), (std::vector<std::string>{"wxbind"}));
    }
    Answer WithdrawAnswer(int optionId) {
        busi.CallStatic("withdraw", {optionId});
        auto answers = Answers();
        EXPECT_FALSE(answers.empty());
        EXPECT_EQ(answers.front().action, "withdraw");
        return answers.empty() ? Answer{} : answers.front();
    }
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
    Install({{"start_beans", 2999}});
    Answer unbound = WithdrawAnswer(kNovice30Cents);
    EXPECT_NE(unbound.data["code"], 0);
    EXPECT_FALSE(unbound.data["msg"].get<std::string>().empty());

    busi.CallStatic("wxBind");
    Run(1.0);
    EXPECT_TRUE(Answers().empty());  // the binding takes a moment of game time
    EXPECT_FALSE(busi.CallStaticBool("isWXBind", {}, true));
    Run(0.6);
    const auto bound = Answers();
    ASSERT_EQ(Actions(bound), (std::vector<std::string>{"wxbind"}));
    EXPECT_EQ(bound[0].data["code"], 0);
    EXPECT_TRUE(busi.CallStaticBool("isWXBind", {}, false));

    Answer poor = WithdrawAnswer(kNovice30Cents);
    EXPECT_NE(poor.data["code"], 0);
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
    Install({{"start_beans", 250000}});
    Bind();

    Answer done = WithdrawAnswer(kNovice30Cents);
    EXPECT_EQ(done.data["code"], 0);
    EXPECT_TRUE(done.data["refresh"]);
    EXPECT_EQ(Beans(), 247000);
    EXPECT_EQ(Option(kNovice30Cents)["residue"], 0);
    EXPECT_NE(WithdrawAnswer(kNovice30Cents).data["code"], 0);  // a novice option's only use is spent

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
    EXPECT_EQ(WithdrawAnswer(2).data["code"], 0);  // 0.5 yuan, once a day
    EXPECT_EQ(Option(2)["residue"], 0);
    EXPECT_EQ(Option(2)["daysUp"], 1);
    EXPECT_EQ(Option(kNovice30Cents)["daysUp"], 0);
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
    Claim(Offer(3)["configId"], false);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
}
