// One game per data folder, between two real processes: a second start on a folder a
// running game holds stops at once with its own status and one line, and a game killed
// outright leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "VolleyProcess.h"

namespace {

// The game started in the background on `dir`, running a script that keeps it busy.
pid_t StartHolder(const std::filesystem::path& dir) {
    std::ofstream(dir / "hold.txt") << "wait 100000000\n";
    const std::string binary = std::string(VOLLEY_BINARY_DIR) + "/shell/volley";
    const std::string script = (dir / "hold.txt").string();
    const std::string folder = dir.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", folder.c_str(), "--script",
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Waits until the holder has written its process id into the lock.
bool Holds(const std::filesystem::path& dir, pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        if (e2e::ReadAll(dir / "volley.lock") == std::to_string(pid) + "\n") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(DataFolderLock, ASecondGameOnTheFolderStopsAndAKilledOneLeavesNoLock) {
    const std::filesystem::path dir = e2e::FreshDir("lock");
    const pid_t holder = StartHolder(dir);
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(Holds(dir, holder));

    const e2e::Run second = e2e::Volley(dir, "", "wait 1\n");
    EXPECT_EQ(second.status, 3);
    const std::string line = "volley: the data folder " + dir.string() +
                             " is in use by another running volley (process " + std::to_string(holder) +
                             "); one game per data folder\n";
    EXPECT_TRUE(second.err.ends_with(line)) << second.err;
    EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "volley.log.1"));

    ::kill(holder, SIGKILL);
    int raw = 0;
    ::waitpid(holder, &raw, 0);
    const e2e::Run after = e2e::Volley(dir, "", "wait 1\n");
    EXPECT_EQ(after.status, 0) << after.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
