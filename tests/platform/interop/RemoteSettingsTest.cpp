/*
 * Checks that settings are read through a replaceable backend, with the caller's fallback when
 * there is none, and that listeners may add or remove others during a notification.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/interop/RemoteSettings.h"

using namespace platform::interop;

namespace {

class FixedSettings : public RemoteSettingsBackend {
public:
    int GetInt(std::string_view key, int fallback) override { return key == "ball_bonus" ? 5 : fallback; }
};

}  // namespace

TEST(RemoteSettings, ReadsThroughTheBackendAndFallsBackWithoutOne) {
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 0);
    SetRemoteSettingsBackend(std::make_shared<FixedSettings>());
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 5);
    EXPECT_EQ(RemoteSettings::GetInt("other", -1), -1);
    // Passing null takes the backend out again, which also keeps it from reaching later tests.
    SetRemoteSettingsBackend(nullptr);
    EXPECT_EQ(RemoteSettings::GetInt("ball_bonus", 0), 0);
}

TEST(RemoteSettings, ListenersRemovedDuringANotificationAreNotCalled) {
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the id is filled in
    // before RaiseUpdated runs.
    int second = 0;
    int added = 0;
    const int first = RemoteSettings::AddUpdatedListener([&] {
        calls.push_back("first");
        RemoteSettings::RemoveUpdatedListener(second);
        // The new listener waits for the next round, and the check on added keeps it from being
        // added twice.
        if (!added) added = RemoteSettings::AddUpdatedListener([&] { calls.push_back("added"); });
    });
    second = RemoteSettings::AddUpdatedListener([&] { calls.push_back("second"); });

    RemoteSettings::RaiseUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    RemoteSettings::RaiseUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));

    // The listeners refer to locals of this test, so they must be gone before it returns.
    RemoteSettings::RemoveUpdatedListener(first);
    RemoteSettings::RemoveUpdatedListener(added);
    calls.clear();
    RemoteSettings::RaiseUpdated();
    EXPECT_TRUE(calls.empty());
}
