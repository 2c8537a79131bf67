/*
 * Checks how the data folder is chosen, made absolute, created and locked. Resolve runs against
 * overridden environment variables and a temporary directory, and its result is compared with the
 * expected path and with what is then on disk. The lock test opens the lock file a second time, so
 * one process plays both holders. Environment, working directory and lock are process-wide, so the
 * tests reset them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Holds no value when the variable was unset, which the destructor must tell apart from one
    // set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataFolder, TakesTheFirstSourceThatIsSet) {
    Log::SetQuiet(true);
    testing::TempDir temp;
    const std::string root = temp.Path().string();
    struct Case {
        const char* label;
        std::optional<std::string> commandLine, volley, xdg, home;
        std::string expected;
    };
    // The first row sets all four sources, so it passes only if the command line outranks the
    // rest. The app name is added under XDG_DATA_HOME and HOME but not to the two direct settings:
    // root/xdg becomes root/xdg/volley, while root/env stays as it is.
    const Case cases[] = {
        {"command line", root + "/cli", root + "/env", root + "/xdg", root + "/home", root + "/cli"},
        {"VOLLEY_DATA_DIR", std::nullopt, root + "/env", root + "/xdg", root + "/home", root + "/env"},
        {"empty values count as unset", "", "", root + "/xdg", root + "/home", root + "/xdg/volley"},
        {"XDG_DATA_HOME", std::nullopt, std::nullopt, root + "/xdg", root + "/home", root + "/xdg/volley"},
        {"HOME", std::nullopt, std::nullopt, std::nullopt, root + "/home",
         root + "/home/.local/share/volley"},
    };
    for (const Case& c : cases) {
        EnvOverride volley("VOLLEY_DATA_DIR", c.volley);
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        const std::string resolved = DataFolder::Resolve(c.commandLine, "volley");
        EXPECT_EQ(resolved, c.expected) << c.label;
        EXPECT_EQ(DataFolder::Path(), c.expected) << c.label;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.label;
    }
    Log::SetQuiet(false);
}

TEST(DataFolder, ARelativeFolderIsMadeAbsolute) {
    Log::SetQuiet(true);
    testing::TempDir temp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    // The expected result has saves/.. folded away, leaving player directly under the temporary
    // directory.
    const std::string resolved = DataFolder::Resolve("saves/../player", "volley");
    std::filesystem::current_path(previous);
    EXPECT_EQ(resolved, (temp.Path() / "player").string());
    EXPECT_TRUE(std::filesystem::is_directory(resolved));
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(DataFolder, ALockedFolderIsRefusedToASecondHolderUntilTheFirstLetsGo) {
    testing::TempDir temp;
    const std::string dir = temp.Path().string();
    std::string why;
    ASSERT_TRUE(DataFolder::Lock(dir, "volley", why)) << why;
    // A second open of the lock, as a second game would make.
    const int second = ::open((temp.Path() / "volley.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(second, 0);
    // flock locks belong to the open file description, so this separate open conflicts even inside
    // one process; LOCK_NB makes it fail instead of waiting.
    EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0);
    DataFolder::Unlock();
    EXPECT_EQ(::flock(second, LOCK_EX | LOCK_NB), 0) << "let go of at once";
    std::string refused;
    // The roles are now swapped: the second descriptor holds the lock until it is closed below.
    EXPECT_FALSE(DataFolder::Lock(dir, "volley", refused));
    EXPECT_NE(refused.find("is in use by another running volley"), std::string::npos) << refused;
    ::close(second);
    EXPECT_TRUE(DataFolder::Lock(dir, "volley", why)) << why;
    DataFolder::Unlock();
}

TEST(DataFolder, AFolderWhereNoLockCanBeMadeIsNotRefused) {
    Log::SetQuiet(true);
    LogCapture log;
    std::string why;
    // The failure shows in the log, not in the return value, so the caller can carry on without a
    // lock.
    EXPECT_TRUE(DataFolder::Lock("/nonexistent-volley-folder/below", "volley", why));
    EXPECT_EQ(log.Count("cannot make the lock"), 1) << log.Text();
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace platform
