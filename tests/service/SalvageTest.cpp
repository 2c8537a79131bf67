// A damaged state file costs only what cannot be read: the balance and the record of
// paid stars survive it, so nothing is paid twice on replay.
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "StandInFixture.h"
#include "platform/foundation/Log.h"
#include "tests/platform/prefs/FailingDisk.h"

using platform::LogCapture;
using service::StandIn;
using service::testing::StandInTest;

namespace {

class Salvage : public StandInTest {
protected:
    std::string StatePath() const { return (dataDir / StandIn::kStateFile).string(); }

    // One number the file gives for `query`; -1 when it gives none.
    long Number(const char* query) const {
        // Opens a connection of its own, so it is used after the service is uninstalled. A query
        // that cannot be prepared, or that gives no row, leaves the -1.
        sqlite3* db = nullptr;
        sqlite3_open(StatePath().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        long out = -1;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            out = static_cast<long>(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }

    // SQLite numbers its pages from 1, so page 3 starts at byte 8192. This counts on pages of 4096
    // bytes.
    std::string Page(long page) const {
        std::ifstream in(StatePath(), std::ios::binary);
        std::string all{std::istreambuf_iterator<char>(in), {}};
        return all.substr(static_cast<size_t>((page - 1) * 4096), 4096);
    }

    void Scribble(long page, long offset, const std::string& bytes) const {
        // Opening for both reading and writing keeps the rest of the file; output alone would
        // truncate it.
        std::fstream f(StatePath(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp((page - 1) * 4096 + offset);
        f << bytes;
    }

    size_t MovedAside() const {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            n += entry.path().filename().string().starts_with("service_state.db.damaged-");
        return n;
    }

    // A balance, paid stars of sixty levels and many offers on several pages.
    void Play() {
        Install({{"start_beans", 500}});
        for (int level = 1; level <= 60; ++level) busi.CallStatic("getLevelStarReward", {level, 1});
        for (int i = 0; i < 200; ++i) Offer(3);
        Answers();
        ASSERT_EQ(Beans(), 500 + 60 * 50);
        // Closes the state file, so the tests can read and change its bytes directly.
        StandIn::Uninstall();
    }
};

TEST_F(Salvage, APaymentIsOnTheDiskItselfWhenTheGameHearsOfIt) {
    platform::testing::FailingDisk disk;
    Install({{"start_beans", 500}});
    // Taken after Install(), so the syncs of creating the file are not counted as part of the
    // payment.
    const int before = disk.syncs;
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 50);
    EXPECT_GE(disk.syncs - before, 2) << "the journal and the file, before the answer";
}

// A new file holds nothing a lost write could take: its tables and start balance are
// made again by the next start. A file that held anything gives its start balance synced.
TEST_F(Salvage, ANewFileWaitsForTheDiskFromItsFirstPaymentOn) {
    platform::testing::FailingDisk disk;
    Install({{"start_beans", 500}});
    EXPECT_EQ(disk.syncs, 0) << "the new file's tables and start balance";
    EXPECT_EQ(Number("SELECT value FROM numbers WHERE key = 'beans'"), 500) << "handed to the system";
    int before = disk.syncs;
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 50);
    EXPECT_GE(disk.syncs - before, 2) << "the first payment, and the start with it";
    before = disk.syncs;
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {5, 1}, -1), 50);
    EXPECT_GE(disk.syncs - before, 2) << "and every one after it";
    StandIn::Uninstall();

    // The balance row gone from a file that holds paid stars: its start balance is synced.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StatePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM numbers WHERE key = 'beans'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    before = disk.syncs;
    Install({{"start_beans", 500}});
    EXPECT_GE(disk.syncs - before, 2);
    EXPECT_EQ(Beans(), 500);
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 0) << "paid once already";
}

TEST_F(Salvage, AnIndexThatDisagreesWithItsTableIsRebuiltAndNothingIsLost) {
    Play();
    // SQLite gives this name to the index it makes itself for a unique or primary key. The key
    // "beans" is looked for on its root page, which the assertion below confirms.
    const long page = Number("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_numbers_1'");
    ASSERT_GT(page, 0);
    const size_t at = Page(page).find("beans");
    ASSERT_NE(at, std::string::npos);
    // Offset 4 is the fifth letter of the key. The table itself still says "beans", so the index
    // can be rebuilt from it.
    Scribble(page, static_cast<long>(at) + 4, "r");  // one bit: the index says "beanr"

    LogCapture log;
    Install();
    EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("rebuilt")) << log.Text();
    // The repair happens in place, so no damaged copy is left behind.
    EXPECT_EQ(MovedAside(), 0u);
    EXPECT_EQ(Beans(), 500 + 60 * 50);
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 0) << "paid once already";
}

TEST_F(Salvage, ADamagedPageCostsOnlyItsOwnRows) {
    Play();
    // Picks the second leaf page of the offers table, which holds rows of that table only. The
    // answer is -1 when SQLite was built without dbstat, or when there is no second leaf.
    const long leaf = Number(
        "SELECT pageno FROM dbstat WHERE name = 'offers' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 "
        "OFFSET 1");
    if (leaf < 0) GTEST_SKIP() << "this SQLite cannot list its pages";
    // Overwrites the whole page, header included, so none of its rows can be read.
    Scribble(leaf, 0, std::string(4096, '\x7f'));

    LogCapture log;
    Install();
    EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("could still be read")) << log.Text();
    EXPECT_EQ(MovedAside(), 1u);
    EXPECT_EQ(Beans(), 500 + 60 * 50) << "not the starting beans again";
    // The first, a middle and the last level played: their paid stars must have been carried into
    // the new file.
    for (int level : {1, 30, 60})
        EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {level, 1}, -1), 0) << "level " << level;
    // Level 61 was not played before, so it shows that new payments still work after the rescue.
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {61, 1}, -1), 50);

    // The new file holds it all, not only the memory of this run.
    StandIn::Uninstall();
    // A second capture counts only this start, which must find nothing left to repair.
    LogCapture again;
    Install();
    EXPECT_EQ(again.ErrorCount(), 0) << again.Text();
    // 500 plus 61 stars of 50 makes 3550, including the star paid after the rescue.
    EXPECT_EQ(Beans(), 500 + 61 * 50);
}

}  // namespace
