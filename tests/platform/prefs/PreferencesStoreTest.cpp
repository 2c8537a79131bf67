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

namespace platform {
namespace {

namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("volley-prefs-" + std::to_string(getpid()) + "-" + info->name());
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
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("prefs.db.damaged-"))
                found.push_back(entry.path());
        }
        return found;
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::string path;
};

TEST_F(PreferencesStoreTest, TypedValuesSurviveReopening) {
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
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"a", "b", "empty", "max", "min", "text", "volume", "whole"}));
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

TEST_F(PreferencesStoreTest, DeletedKeysStayDeleted) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        EXPECT_TRUE(store.HasKey("a"));
        store.DeleteKey("a");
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

TEST_F(PreferencesStoreTest, AReturnedWriteSurvivesTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferencesStore store;
        if (!store.Open(path)) _exit(1);
        store.SetInt("b", 5);
        store.SetFloat("f", 0.25f);
        store.SetString("a", "1,2,3");
        store.SetInt("b", 6);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    LogCapture capture;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(capture.ErrorCount(), 0) << capture.Text();
    EXPECT_EQ(store.GetInt("b"), 6);
    EXPECT_EQ(store.GetFloat("f"), 0.25f);
    EXPECT_EQ(store.GetString("a"), "1,2,3");
}

TEST_F(PreferencesStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* label;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [&] {
             std::ofstream(path, std::ios::binary)
                 << std::string("\x01\x02garbage\xff\xfe", 12) << std::string(3000, 'x');
         }},
        {"a SQLite file of something else",
         [&] { Sql("CREATE TABLE scores (level INTEGER, stars INTEGER);"); }},
        {"our table without the value column", [&] { Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY);"); }},
        {"a value of the wrong type",
         [&] {
             {
                 PreferencesStore s;
                 s.Open(path);
                 s.SetInt("b", 3);
             }
             Sql("UPDATE prefs SET value = x'00ff' WHERE key = 'b';");
         }},
        {"an integer beyond 32 bits",
         [&] {
             {
                 PreferencesStore s;
                 s.Open(path);
                 s.SetInt("b", 3);
             }
             Sql("UPDATE prefs SET value = 5000000000 WHERE key = 'b';");
         }},
        {"a valid header over scribbled pages",
         [&] {
             {
                 PreferencesStore s;
                 s.Open(path);
                 for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096 + 8);  // inside the second page
             f << std::string(2048, '\x7f');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage();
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
        PreferencesStore reopened;
        EXPECT_TRUE(reopened.Open(path));
        EXPECT_EQ(reopened.GetInt("b"), 8);
        EXPECT_EQ(capture.ErrorCount(), 1);
    }
}

TEST_F(PreferencesStoreTest, AFolderThatCannotHoldTheFileLeavesTheStoreInMemory) {
    LogCapture capture;
    PreferencesStore store;
    EXPECT_FALSE(store.Open((dir / "no such folder" / "prefs.db").string()));
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_FALSE(store.IsBackedByFile());
    store.SetInt("b", 2);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(capture.ErrorCount(), 1);
}

TEST_F(PreferencesStoreTest, NaNIsRefusedAndTheFileStaysReadable) {
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetFloat("f", 1.5f);
        LogCapture capture;
        store.SetFloat("f", std::nanf(""));
        store.SetFloat("g", std::nanf(""));
        EXPECT_EQ(capture.ErrorCount(), 2);
        EXPECT_EQ(store.GetFloat("f"), 1.5f);
        EXPECT_FALSE(store.HasKey("g"));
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
    Prefs().DeleteKey("prefs-test-key");
}

}  // namespace
}  // namespace platform
