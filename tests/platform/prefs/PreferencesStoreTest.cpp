/*
 * Checks a preferences store against real files: what is written through one PreferencesStore must
 * be found by a later one that opens the same path. The fixture gives a test its own folder and
 * lets it read or harm the file with raw SQL and byte edits. FailingDisk, put in place before the
 * store opens, counts syncs or refuses writes, and LogCapture counts the errors that the store
 * reports. Scopes carry much of the meaning: a closing brace ends a batch, closes a store or takes
 * the failing disk away, and the checks after it rely on that.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/FailingDisk.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// SetUp leaves an empty folder and no prefs.db, so a test's first Open meets a missing file unless
// the test made one. TearDown runs after the test body's locals are destroyed, so stores declared
// there are gone before the folder is removed.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test programs running side by side out of each
        // other's files.
        dir = fs::temp_directory_path() / ("volley-prefs-" + std::to_string(getpid()) + "-" + info->name());
        // An earlier run that was killed may have left a folder of the same name, and its contents
        // would be taken for this test's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::SetQuiet(false);
    }

    // Runs raw SQL on the store's file, the way another program (or a bad disk) might.
    void Sql(const char* statements) {
        // SQLite creates a missing file on the first write, which lets a damage case build a
        // foreign database in an empty folder. A failed ASSERT here returns from this helper only;
        // the calling test goes on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and has to be released by its own function, which
        // accepts null when there was no error.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Finds the copies that a store puts away when it gives up on a file, known by their name
    // prefix. The order of the result is whatever the directory yields.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("prefs.db.damaged-"))
                found.push_back(entry.path());
        }
        return found;
    }

    // One value of raw SQL on the store's file.
    std::string SqlValue(const char* query) {
        // A failed query, a result without rows and an SQL NULL all come back as an empty string,
        // so a caller that passes the result to std::stol gets an exception in those cases.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into the result first.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }

    // Overwrites bytes of one page of the file, as a bad disk or a stray write would.
    void Scribble(long page, long offset, const std::string& bytes) {
        const long pageSize = std::stol(SqlValue("PRAGMA page_size"));
        // Opening for both reading and writing keeps the existing contents; a stream opened for
        // output alone would empty the file.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // SQLite numbers pages from 1. With 4096-byte pages, page 3 and offset 5 give 2 * 4096 + 5
        // = byte 8197.
        f.seekp((page - 1) * pageSize + offset);
        f << bytes;
    }

    // Reads the file directly, past SQLite, so it sees what the system holds for the file. A page
    // that starts beyond the end makes substr throw.
    std::string PageBytes(long page) {
        const long pageSize = std::stol(SqlValue("PRAGMA page_size"));
        const std::string all = Bytes(path);
        return all.substr(static_cast<size_t>((page - 1) * pageSize), static_cast<size_t>(pageSize));
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::string path;
};

// The first store is destroyed without a call to Save, so the values have to reach the file
// through the setters or the destructor.
TEST_F(PreferencesStoreTest, TypedValuesSurviveReopening) {
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end at "a".
    const std::string withNul("a\0b", 3);
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("b", 12);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.3f);
        store.SetFloat("whole", 2.0f);  // must come back a float, not an integer
        store.SetString("a", "0,1,2.0,5,3");
        store.SetString("text", "星星 " + withNul);
        store.SetString("empty", "");
        store.SetInt("b", 13);  // overwrite
    }
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("b"), 13);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetString("a"), "0,1,2.0,5,3");
    EXPECT_EQ(store.GetString("text"), "星星 " + withNul);
    EXPECT_TRUE(store.HasKey("empty"));
    // Keys come back sorted, not in the order they were set.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"a", "b", "empty", "max", "min", "text", "volume", "whole"}));
    // The getters would hide a lost kind, since GetFloat also converts an integer. Comparing whole
    // PrefValue entries shows that 2.0f is still held as a float.
    const PrefMap& entries = store.Entries();
    EXPECT_EQ(entries.at("whole"), PrefValue(2.0f));
    EXPECT_EQ(entries.at("b"), PrefValue(int32_t{13}));
    EXPECT_EQ(entries.at("empty"), PrefValue(std::string()));
}

TEST_F(PreferencesStoreTest, MissingKeysAndOtherKindsReadAsTheDefault) {
    PreferencesStore store;  // never opened: memory only
    store.SetInt("count", 7);
    store.SetFloat("ratio", 1.5f);
    store.SetString("name", "12");

    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 4), 4);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "x"), "x");

    EXPECT_EQ(store.GetFloat("count"), 7.0f);  // integer read as float converts
    EXPECT_EQ(store.GetInt("ratio", -1), -1);  // float read as integer: default
    EXPECT_EQ(store.GetInt("name", -1), -1);   // text read as integer: default
    EXPECT_EQ(store.GetFloat("name", -1), -1.0f);
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_FALSE(store.Save());  // nothing on disk to be up to date
}

// Covers both ways of removing, one key with Save and then DeleteAll without it, and looks at the
// file again after each.
TEST_F(PreferencesStoreTest, DeletedKeysStayDeleted) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        EXPECT_TRUE(store.HasKey("a"));
        store.DeleteKey("a");
        // Deleting a key that was not set must do no harm: the Save below still has to succeed.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a"), 0);
        EXPECT_TRUE(store.Save());
    }
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b", "c"}));
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
    }
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(store.Keys().empty());
}

// The child writes and is killed at once, so neither a destructor nor an exit handler can finish
// the work. What the parent then reads was handed over by the setters themselves.
TEST_F(PreferencesStoreTest, AReturnedWriteSurvivesTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferencesStore store;
        // The child leaves through _exit because it holds a copy of the test program, whose exit
        // handlers and remaining tests must not run twice. Status 1 means that the store did not
        // open.
        if (!store.Open(path)) _exit(1);
        store.SetInt("b", 5);
        store.SetFloat("f", 0.25f);
        store.SetString("a", "1,2,3");
        store.SetInt("b", 6);
        // SIGKILL cannot be caught. The _exit after it only matters if raise itself fails, and the
        // parent then reports status 2.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    // Opening after a kill is ordinary, not a repair, so nothing may be logged as an error.
    EXPECT_EQ(capture.ErrorCount(), 0) << capture.Text();
    EXPECT_EQ(store.GetInt("b"), 6);
    EXPECT_EQ(store.GetFloat("f"), 0.25f);
    EXPECT_EQ(store.GetString("a"), "1,2,3");
}

// Every case must end alike: one error in the log, the damaged file kept byte for byte under
// another name, and a working empty store at the old path.
TEST_F(PreferencesStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* label;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [&] {
             // Twelve bytes take in the literal's closing zero, and with 3000 more the file has
             // 3012 bytes without a SQLite header. The temporary stream is closed at the end of
             // the statement, so the bytes are in the file before Open.
             std::ofstream(path, std::ios::binary)
                 << std::string("\x01\x02garbage\xff\xfe", 12) << std::string(3000, 'x');
         }},
        {"a SQLite file of something else",
         [&] { Sql("CREATE TABLE scores (level INTEGER, stars INTEGER);"); }},
        {"our table without the value column", [&] { Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY);"); }},
        {"a value of the wrong type",
         [&] {
             {
                 // The inner scope closes this store before the raw SQL changes its file.
                 PreferencesStore s;
                 s.Open(path);
                 s.SetInt("b", 3);
             }
             // A blob is neither integer, float nor text, the kinds that the store writes.
             Sql("UPDATE prefs SET value = x'00ff' WHERE key = 'b';");
         }},
        {"an integer beyond 32 bits",
         [&] {
             {
                 PreferencesStore s;
                 s.Open(path);
                 s.SetInt("b", 3);
             }
             // SQLite integers have 64 bits, so the file takes this number. Cut to 32 bits it
             // would read as 5000000000 - 4294967296 = 705032704, a wrong value that looks valid.
             Sql("UPDATE prefs SET value = 5000000000 WHERE key = 'b';");
         }},
        {"a valid header over scribbled pages",
         [&] {
             {
                 PreferencesStore s;
                 s.Open(path);
                 // The values alone come to 300 * 40 = 12000 bytes, enough to spread over several
                 // pages.
                 for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             // With 4096-byte pages the 2048 bytes cover 4104 to 6151. The first page, which holds
             // the file header, stays whole, so the header alone does not give the damage away.
             f.seekp(4096 + 8);  // inside the second page
             f << std::string(2048, '\x7f');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A clean folder for each case, or the file put aside by the case before would be counted
        // too.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage();
        // Read before Open, which moves the file away and puts a new one at this path.
        const std::string damagedBytes = Bytes(path);

        LogCapture capture;
        PreferencesStore store;
        EXPECT_TRUE(store.Open(path));
        EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains("damaged"));
        EXPECT_TRUE(store.Keys().empty());
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Bytes(aside[0]), damagedBytes);

        // The fresh file works like any other.
        store.SetInt("b", 8);
        // Opened while the first store still has the file, so the write must be committed and no
        // lasting lock may keep a second reader out.
        PreferencesStore reopened;
        EXPECT_TRUE(reopened.Open(path));
        EXPECT_EQ(reopened.GetInt("b"), 8);
        EXPECT_EQ(capture.ErrorCount(), 1);
    }
}

TEST_F(PreferencesStoreTest, AnIndexThatDisagreesWithItsTableIsRebuiltAndNothingIsLost) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        // The batch is declared after the store and so ends before it, while the store can still
        // commit.
        PreferencesStore::Batch batch(store);
        for (int i = 0; i < 20; ++i) store.SetInt("key" + std::to_string(100 + i), i);
    }
    // Three bits of one key in the index: "key107" reads "key106" there, and the quick
    // check cannot tell, since it does not compare an index with its table.
    const long indexPage = std::stol(SqlValue("SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    // Twenty short keys fit on one page, so the index's root page holds the keys themselves and
    // the search below can find one.
    const std::string page = PageBytes(indexPage);
    const size_t at = page.find("key107");
    ASSERT_NE(at, std::string::npos);
    // Offset 5 is the last digit of "key107". The index then names key106 twice and key107 not at
    // all, while the table keeps its rows.
    Scribble(indexPage, static_cast<long>(at) + 5, "6");
    // Both checks guard the setup: if quick_check saw the damage, or integrity_check did not, the
    // test would be about something else.
    ASSERT_EQ(SqlValue("PRAGMA quick_check"), "ok");
    ASSERT_NE(SqlValue("PRAGMA integrity_check"), "ok");

    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("repaired")) << capture.Text();
    // The table was whole, so the file is mended where it is and nothing is put aside.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(store.Keys().size(), 20u);
    EXPECT_EQ(store.GetInt("key107", -1), 7);
    store.SetInt("key107", 70);
    EXPECT_EQ(SqlValue("PRAGMA integrity_check"), "ok");
    // Asks by key and outside the store, so the answer shows that the rebuilt index and the table
    // agree on the new value.
    EXPECT_EQ(SqlValue("SELECT value FROM prefs WHERE key = 'key107'"), "70");
}

TEST_F(PreferencesStoreTest, ADamagedFileGivesUpEveryRowThatCanStillBeRead) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        PreferencesStore::Batch batch(store);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(1000 + i), std::string(40, 'a' + i % 26));
    }
    // The second leaf page of the table (page type 13), all of it.
    const long pages = std::stol(SqlValue("PRAGMA page_count"));
    // Zero means not found, which cannot be mistaken for a page because pages count from 1. The
    // search starts at page 2, since page 1 opens with the file header and not with its page type.
    long leaf = 0;
    for (long page = 2, found = 0; page <= pages && !leaf; ++page)
        if (PageBytes(page)[0] == '\x0d' && ++found == 2) leaf = page;
    ASSERT_NE(leaf, 0) << "the table needs several leaves for this test";
    Scribble(leaf, 0, std::string(4096, '\x7f'));

    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("could still be read")) << capture.Text();
    ASSERT_EQ(AsideFiles().size(), 1u);
    const size_t kept = store.Keys().size();
    // The lower bound asks that the loss stay near the ruined leaf; the upper one proves that the
    // damage did hit rows.
    EXPECT_GT(kept, 150u);
    EXPECT_LT(kept, 300u);
    for (const std::string& key : store.Keys()) {
        // A value follows from its key, so a row joined to another's value would show. For
        // key1007, i is 7 and the value is 40 times 'h'.
        const int i = std::stoi(key.substr(3)) - 1000;
        EXPECT_EQ(store.GetString(key), std::string(40, 'a' + i % 26)) << key;
    }
    // What was kept is in the new file, not only in memory.
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.Keys().size(), kept);
    EXPECT_EQ(capture.ErrorCount(), 1);
}

TEST_F(PreferencesStoreTest, AReplacementLeftByAKilledRepairIsTakenUp) {
    {
        PreferencesStore store;
        // Makes the leftover with an ordinary store under the replacement's name, while no file
        // exists at the path itself.
        ASSERT_TRUE(store.Open(path + ".salvage"));
        store.SetInt("b", 9);
    }
    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("b"), 9);
    EXPECT_EQ(capture.ErrorCount(), 0) << capture.Text();
    // The leftover must not remain beside the file that took its place.
    EXPECT_FALSE(fs::exists(path + ".salvage"));
}

TEST_F(PreferencesStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        for (int i = 0; i < 9; ++i) store.SetInt("k" + std::to_string(i), 1);
    }
    // The disk fills at every write in turn; a restart finds the old values or the new.
    for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE(allowed);
        bool finished = false;
        {
            // Declared before the store so that it outlives it, and gone at the end of the block
            // so that the reopening below meets a working disk.
            testing::FailingDisk disk;
            LogCapture quiet;
            PreferencesStore store;
            ASSERT_TRUE(store.Open(path));
            // Set after Open, so the count starts with the batch: 0 refuses its first write, 1 its
            // second, and so on.
            disk.writesLeft = allowed;
            {
                PreferencesStore::Batch batch(store);
                for (int i = 0; i < 9; ++i) store.SetInt("k" + std::to_string(i), 2 + allowed);
                store.DeleteKey("k8");
            }
            // Nothing refused means that the batch had all the writes it needed, which makes this
            // the last round.
            finished = disk.refused == 0;
        }
        PreferencesStore reopened;
        ASSERT_TRUE(reopened.Open(path));
        // One key stands for the batch. With allowed at 3, k0 to k7 must all be 1 with k8 present,
        // or all be 5 with k8 gone; a mixture is a torn batch.
        const int first = reopened.GetInt("k0");
        for (int i = 1; i < 8; ++i) EXPECT_EQ(reopened.GetInt("k" + std::to_string(i)), first) << i;
        EXPECT_EQ(reopened.HasKey("k8"), first == 1);
        if (finished) {
            EXPECT_EQ(first, 2 + allowed);
            break;
        }
        // Put back the old values for the next round.
        for (int i = 0; i < 9; ++i) reopened.SetInt("k" + std::to_string(i), 1);
        // Ends the test with a failure if the batch never gets through, where the loop would
        // otherwise run for ever.
        ASSERT_LT(allowed, 100);
    }
}

TEST_F(PreferencesStoreTest, AWriteIsOnTheDiskItselfWhenItReturns) {
    // Handed to the operating system is not enough: a battery that dies before it writes
    // its cache back would take the write, or tear the file.
    testing::FailingDisk disk;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    for (int i = 0; i < 3; ++i) {
        // The counter also holds the syncs of Open and of earlier writes, so only the difference
        // belongs to this one.
        const int before = disk.syncs;
        store.SetInt("b", i + 2);
        EXPECT_GE(disk.syncs - before, 2) << "the journal and the file";
    }
    const int before = disk.syncs;
    {
        PreferencesStore::Batch batch(store);
        for (int i = 0; i < 9; ++i) store.SetInt("k" + std::to_string(i), i);
    }
    EXPECT_GE(disk.syncs - before, 2);
    // Nine commits of at least 2 syncs each would make 18 or more, so a limit of 4 tells one
    // commit from nine.
    EXPECT_LE(disk.syncs - before, 4) << "one commit for the whole batch";
}

// A file this start made holds only what the next start makes again (its table, the
// defaults of a first start) until the first write of anything else, which takes them to
// the disk with it; in a file that held anything a default waits for the disk too.
TEST_F(PreferencesStoreTest, ANewFileWaitsForTheDiskFromItsFirstWriteThatIsNotADefault) {
    testing::FailingDisk disk;
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        {
            PreferencesStore::Batch batch(store);
            store.SetDefaultInt("b", 1);
            store.SetDefaultInt("1", 0);
        }
        store.SetDefaultInt("b", 7);  // taken already: not a write
        EXPECT_EQ(store.GetInt("b"), 1);
        EXPECT_EQ(disk.syncs, 0) << "the table and the defaults";
        // The query uses a connection of its own, so it sees only what has left the store. Key "1"
        // sorts before "b".
        EXPECT_EQ(SqlValue("SELECT group_concat(key || '=' || value) FROM prefs"), "1=0,b=1")
            << "handed to the system";
        int before = disk.syncs;
        store.SetInt("b", 2);
        EXPECT_GE(disk.syncs - before, 2) << "the first earned write, and all before it";
        before = disk.syncs;
        store.SetDefaultInt("c", 3);
        EXPECT_GE(disk.syncs - before, 2) << "after it, defaults too";
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    const int before = disk.syncs;
    reopened.SetDefaultInt("d", 4);
    EXPECT_GE(disk.syncs - before, 2) << "a file this start did not make";
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(PreferencesStoreTest, AFullDiskIsSaidOnceWithItsOwnError) {
    testing::FailingDisk disk;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("b", 1);
    // From here every write is refused, while the value 1 set above is already in the file.
    disk.writesLeft = 0;
    LogCapture capture;
    store.SetInt("b", 2);
    store.SetString("h", "1,2,3");
    {
        PreferencesStore::Batch batch(store);
        store.SetInt("d", 30);
        store.SetInt("e", 4);
    }
    // The new values live in memory only, and Save has to say so.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("full")) << capture.Text();
    // The message must name the cause, not a rollback that failed in its wake.
    EXPECT_FALSE(capture.Contains("rollback")) << capture.Text();

    // Space again: the next write brings the whole file up to date.
    disk.writesLeft = -1;
    // A limit of -1 refuses nothing. Only f is set here, yet b, h and e, set while the disk was
    // full, must arrive with it.
    store.SetInt("f", 5);
    EXPECT_TRUE(store.Save());
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("b"), 2);
    EXPECT_EQ(reopened.GetString("h"), "1,2,3");
    EXPECT_EQ(reopened.GetInt("e"), 4);
    EXPECT_EQ(reopened.GetInt("f"), 5);
}

TEST_F(PreferencesStoreTest, AFolderThatCannotHoldTheFileLeavesTheStoreInMemory) {
    LogCapture capture;
    PreferencesStore store;
    // SQLite creates a missing file but not a missing folder, so this open has to fail.
    EXPECT_FALSE(store.Open((dir / "no such folder" / "prefs.db").string()));
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_FALSE(store.IsBackedByFile());
    store.SetInt("b", 2);
    EXPECT_EQ(store.GetInt("b"), 2);
    // Staying in memory was reported by Open; a later write must not report it again.
    EXPECT_EQ(capture.ErrorCount(), 1);
}

TEST_F(PreferencesStoreTest, NaNIsRefusedAndTheFileStaysReadable) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetFloat("f", 1.5f);
        LogCapture capture;
        // SQLite stores a NaN as NULL, which would leave a row without a usable value. It is
        // refused whether the key has a value, which stays, or has none, in which case none is
        // made.
        store.SetFloat("f", std::nanf(""));
        store.SetFloat("g", std::nanf(""));
        EXPECT_EQ(capture.ErrorCount(), 2);
        EXPECT_EQ(store.GetFloat("f"), 1.5f);
        EXPECT_FALSE(store.HasKey("g"));
        // Infinity is a value that a SQLite float can hold, so it is accepted and must come back.
        store.SetFloat("inf", INFINITY);
    }
    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(capture.ErrorCount(), 0) << capture.Text();
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetFloat("inf"), INFINITY);
}

TEST_F(PreferencesStoreTest, TheProcessWideStoreIsOneInstance) {
    Prefs().SetInt("prefs-test-key", 3);
    EXPECT_EQ(&Prefs(), &Prefs());
    EXPECT_EQ(Prefs().GetInt("prefs-test-key"), 3);
    // The instance outlives this test, so the key is taken out again for whatever uses it next.
    Prefs().DeleteKey("prefs-test-key");
}

}  // namespace
}  // namespace platform
