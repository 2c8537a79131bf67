/*
 * Checks when the handler copies ball_bonus from the remote settings: at its first frame and on
 * each update notice, not whenever the value changes. A fake backend supplies the values and
 * counts the reads, which shows whether a removed handler still listens. Each test places its
 * handler after SetUp has installed the backend.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ads_analytics/RemoteSettingsHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/interop/RemoteSettings.h"

namespace {

class CountingSettings : public platform::interop::RemoteSettingsBackend {
public:
    int GetInt(std::string_view key, int fallback) override {
        ++reads;
        // An absent key returns the caller's fallback, so the handler's own default is what
        // AbsentBonusIsZero sees.
        auto it = values.find(std::string(key));
        return it == values.end() ? fallback : it->second;
    }
    std::map<std::string, int> values;
    int reads = 0;
};

class RemoteSettingsHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::interop::SetRemoteSettingsBackend(settings); }
    void TearDown() override { platform::interop::SetRemoteSettingsBackend(nullptr); }

    RemoteSettingsHandler* Place() {
        return platform::GameObject::Create("RemoteSettings")->AddComponent<RemoteSettingsHandler>();
    }

    // Shared with the settings service, so a test can change values while the backend is in use.
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    platform::Engine engine;
};

}  // namespace

TEST_F(RemoteSettingsHandlerTest, AbsentBonusIsZero) {
    RemoteSettingsHandler* handler = Place();
    // The static reference is already set at creation, before any frame has run.
    EXPECT_EQ(RemoteSettingsHandler::remoteSettingsHandler.Get(), handler);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(handler->ball_bonus, 0);
}

TEST_F(RemoteSettingsHandlerTest, ReadsAtFirstFrameAndAfterEveryUpdate) {
    settings->values["ball_bonus"] = 5;
    RemoteSettingsHandler* handler = Place();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(handler->ball_bonus, 5);

    settings->values["ball_bonus"] = 2;
    EXPECT_EQ(handler->ball_bonus, 5) << "a level already running keeps its count until the settings refresh";
    // Calls the listeners at once; no frame is needed before the new value shows.
    platform::interop::RemoteSettings::RaiseUpdated();
    EXPECT_EQ(handler->ball_bonus, 2);
}

TEST_F(RemoteSettingsHandlerTest, ARemovedHandlerIsNoLongerRefreshed) {
    platform::GameObject* object = &Place()->gameObject();
    engine.Frame(1.0f / 60);
    platform::GameObject::Destroy(object);
    // Lets the destruction finish before the reads are counted.
    engine.Frame(1.0f / 60);
    // Counting reads shows that the removed handler stays silent, without touching the destroyed
    // object.
    const int readsBefore = settings->reads;
    platform::interop::RemoteSettings::RaiseUpdated();
    EXPECT_EQ(settings->reads, readsBefore);
    EXPECT_FALSE(RemoteSettingsHandler::remoteSettingsHandler);
}
