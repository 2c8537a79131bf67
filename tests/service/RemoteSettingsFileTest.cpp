#include "StandInFixture.h"
#include "platform/foundation/Log.h"
#include "platform/interop/RemoteSettings.h"

using platform::LogCapture;
using platform::interop::RemoteSettings;
using service::StandIn;
using service::testing::StandInTest;

namespace {

class RemoteSettingsFile : public StandInTest {
protected:
    void TearDown() override {
        if (listener) RemoteSettings::RemoveUpdatedListener(listener);
        StandInTest::TearDown();
    }
    // Writes the file with a modification time later than any before, so the change is
    // seen whatever the file system's time resolution.
    void WriteSettings(const std::string& text) {
        WriteFile(StandIn::kRemoteSettingsFile, text);
        stamp += std::chrono::seconds(2);
        std::filesystem::last_write_time(dataDir / StandIn::kRemoteSettingsFile, stamp);
    }
    int listener = 0;
    int updates = 0;
    std::filesystem::file_time_type stamp = std::filesystem::file_time_type::clock::now();
};

}  // namespace

TEST_F(RemoteSettingsFile, ChangedFileRaisesTheUpdateNotification) {
    listener = RemoteSettings::AddUpdatedListener([this] { ++updates; });
    LogCapture log;
    Install();
    EXPECT_EQ(updates, 1);  // the first look, so an early subscriber reads the values
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 0);
    Run(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log.ErrorCount(), 0);  // no file is not a fault

    WriteSettings(R"({"ball_bonus": 3})");
    Run(1.0 / 60.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 3);
    Run(0.5);
    EXPECT_EQ(updates, 2);

    WriteSettings(R"({"ball_bonus": 5, "other": "text"})");
    Run(1.0 / 60.0);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 5);
    EXPECT_EQ(RemoteSettings::GetInt("other", -1), -1);

    WriteSettings("{ broken");
    Run(0.5);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(log.ErrorCount(), 1);  // once for the change, not once a frame
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 5);

    std::filesystem::remove(dataDir / StandIn::kRemoteSettingsFile);
    Run(1.0 / 60.0);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 0);

    StandIn::Uninstall();
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", -1), -1);
}
