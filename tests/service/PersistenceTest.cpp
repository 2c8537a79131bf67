#include <sqlite3.h>

#include "StandInFixture.h"
#include "platform/foundation/Log.h"
#include "service/ServiceData.h"

using platform::LogCapture;
using service::StandIn;
using service::testing::StandInTest;

namespace {

class Persistence : public StandInTest {
protected:
    // Matches by prefix because the rest of the name varies. Copies from earlier damage in the
    // same folder are included, so callers compare counts before and after.
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            if (entry.path().filename().string().starts_with("service_state.db.damaged-"))
                moved.push_back(entry.path());
        }
        return moved;
    }
};

}  // namespace

TEST_F(Persistence, StateSurvivesARestart) {
    Install({{"start_beans", 10000}});
    busi.CallStatic("wxBind");
    Run(2.0);
    const std::string paid = Offer(3)["configId"];
    Claim(paid, false);
    // A second offer left unclaimed: after the restart the paid one must be refused and this one
    // must still pay.
    const std::string open = Offer(3)["configId"];
    busi.CallStatic("getLevelStarReward", {4, 1});
    busi.CallStatic("onLevelCheatUsed");
    busi.CallStatic("withdraw", {1});
    Answers();
    const int beans = Beans();
    // 200 for the claim, 50 for the star and 3000 taken by the withdrawal leave 7250.
    ASSERT_EQ(beans, 10000 + 200 + 50 - 3000);

    StandIn::Uninstall();
    EXPECT_EQ(Beans(), -1);  // nobody answers in between
    // The rules file from the first Install is still in the folder, so start_beans is 10000 here
    // too and a lost balance would show up as 10000.
    Install();

    EXPECT_EQ(Beans(), beans);  // not the starting beans again
    EXPECT_TRUE(busi.CallStaticBool("isWXBind", {}, false));
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 0);
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 2);
    EXPECT_NE(Offer(3)["configId"], paid);  // ids are never handed out twice

    Claim(paid, false);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"toast"}));
    Claim(open, false);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));

    busi.CallStatic("getWithdrawRecord", {0});
    const auto records = Answers();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].data["data"].size(), 1u);
    EXPECT_EQ(records[0].data["data"][0]["amount"], 0.3);
}

TEST_F(Persistence, DamagedStateFileIsMovedAsideAndTheServiceStartsAfresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"not SQLite", [](const std::string& path) { std::ofstream(path) << "this is not a database"; }},
        {"a row of the wrong kind",
         [](const std::string& path) {
             // The file stays a valid database, since SQLite accepts text in a numeric column of
             // an ordinary table. The damage shows when the value is read, not when the file is
             // opened.
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "UPDATE numbers SET value = 'lots' WHERE key = 'beans'", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install({{"start_beans", 500}});
        Claim(Offer(3)["configId"], false);
        StandIn::Uninstall();
        const std::string path = (dataDir / StandIn::kStateFile).string();
        c.damage(path);
        const auto before = MovedAside().size();

        LogCapture log;
        Install();
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_EQ(MovedAside().size(), before + 1);
        // The balance is unreadable in both cases, so the starting beans apply. The second case
        // opens with the 700 left by the first and reaches 900 before the damage, and it too comes
        // back to 500.
        EXPECT_EQ(Beans(), 500);
        Claim(Offer(3)["configId"], false);
        EXPECT_EQ(Beans(), 700);  // and the fresh file keeps working
        StandIn::Uninstall();
    }
}

TEST_F(Persistence, UnusableDataFolderKeepsTheStateInMemory) {
    // A plain file in the path stops the folder from being created whatever rights the test runs
    // with, which permission bits would not do for root.
    WriteFile("occupied", "a file where the folder should be");
    const auto folder = dataDir / "occupied" / "inside";
    LogCapture log;
    service::StandInOptions options;
    options.clock = [this] { return now; };
    // Called directly because the fixture's Install uses dataDir itself, which is why `busi` has
    // to be looked up by hand below.
    StandIn::Install(folder.string(), std::string(VOLLEY_SOURCE_DIR) + "/data/service_rules.json", options);
    EXPECT_EQ(log.ErrorCount(), 1);
    busi = platform::interop::JavaClass::Find(service::names::kTQBusiSdk);
    Claim(Offer(3)["configId"], false);
    EXPECT_EQ(Beans(), 200);
}

TEST_F(Persistence, ASecondWriterOfTheStateFileLosesNoCreditOfEitherSide) {
    Install({{"start_beans", 10000}});
    // Another writer on the same file (two games on one folder, which the folder's lock
    // stops; the stand-in must lose nothing even then).
    service::ServiceData other;
    other.Open((dataDir / StandIn::kStateFile).string(), 0);
    // A writer that had fallen back to memory would keep a balance of its own, and the checks
    // below would say nothing about sharing the file.
    ASSERT_FALSE(other.InMemory());
    EXPECT_EQ(other.State().beans, 10000);
    other.ChangeBeans(700);
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 50);
    // The payment was added where the balance is kept: the other writer's 700 stay.
    EXPECT_EQ(Beans(), 10000 + 700 + 50);
    // The same check from the other side: this writer last saw 10700, and 10400 would mean the
    // star payment was lost. The stored balance gives 10450.
    other.ChangeBeans(-300);
    EXPECT_EQ(other.State().beans, 10000 + 700 + 50 - 300);
    other.Close();
    StandIn::Uninstall();
    Install();
    EXPECT_EQ(Beans(), 10000 + 700 + 50 - 300);
}
