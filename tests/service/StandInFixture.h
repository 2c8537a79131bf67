#pragma once
// A stand-in installed on a fresh temporary data folder with a clock the test moves,
// and helpers to call it as the game does and to read its answers off the seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/interop/GameMessages.h"
#include "platform/interop/JavaClass.h"
#include "platform/interop/NativeClass.h"
#include "service/JavaNames.h"
#include "service/StandIn.h"

namespace service::testing {

struct Answer {
    std::string action;
    nlohmann::json data;
};

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        dataDir = std::filesystem::temp_directory_path() /
                  ("volley-service-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Local noon, so that an hour either way stays on the same day in any time zone.
        std::tm noon{};
        noon.tm_year = 2024 - 1900;
        noon.tm_mon = 2;
        noon.tm_mday = 13;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        now = std::chrono::system_clock::from_time_t(std::mktime(&noon));
        platform::interop::ClearMessages();
    }

    void TearDown() override {
        StandIn::Uninstall();
        platform::interop::UnregisterAllNativeClasses();
        platform::interop::ClearMessages();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Installs with the shipped rules, under the player's overrides when given.
    void Install(const nlohmann::json& overrides = nullptr) {
        if (!overrides.is_null()) WriteFile(StandIn::kRulesFile, overrides.dump());
        StandInOptions options;
        options.clock = [this] { return now; };
        options.remoteSettingsPollSeconds = 0;
        StandIn::Install(dataDir.string(), std::string(VOLLEY_SOURCE_DIR) + "/data/service_rules.json",
                         options);
        busi = platform::interop::JavaClass::Find(names::kTQBusiSdk);
        ad = platform::interop::JavaClass::Find(names::kTQAdSdk);
        sdk = platform::interop::JavaClass::Find(names::kTQSdk);
    }

    void WriteFile(const char* name, const std::string& text) {
        std::ofstream(dataDir / name, std::ios::binary | std::ios::trunc) << text;
    }

    // Moves the clock on and runs the stand-in's frames for that much game time.
    void Run(double seconds, double frame = 1.0 / 60.0) {
        for (double done = 0; done < seconds - 1e-9; done += frame) {
            const double step = std::min(frame, seconds - done);
            now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(step));
            StandIn::Update(step);
        }
    }
    void Advance(std::chrono::seconds by) { now += by; }

    // Every answer sent so far, each checked to be a well-formed envelope to the receiver.
    std::vector<Answer> Answers() {
        std::vector<Answer> answers;
        platform::interop::Message message;
        while (platform::interop::PopMessage(message)) {
            EXPECT_EQ(message.receiver, "TQSdkCallback");
            EXPECT_EQ(message.method, "callback");
            nlohmann::json envelope = nlohmann::json::parse(message.payload, nullptr, false);
            EXPECT_TRUE(envelope.is_object()) << message.payload;
            if (!envelope.is_object()) continue;
            EXPECT_TRUE(envelope["action"].is_string()) << message.payload;
            EXPECT_TRUE(envelope["jsonData"].is_object()) << message.payload;
            answers.push_back({envelope.value("action", ""), envelope["jsonData"]});
        }
        return answers;
    }
    static std::vector<std::string> Actions(const std::vector<Answer>& answers) {
        std::vector<std::string> actions;
        for (const Answer& answer : answers) actions.push_back(answer.action);
        return actions;
    }

    // An offer of the source, as the game reads it; null when there is none.
    nlohmann::json Offer(int sourceId) {
        const std::string text = busi.CallStaticString("getRedPacketRewardConfig", {sourceId}, "");
        return text == "null" ? nlohmann::json() : nlohmann::json::parse(text);
    }
    void Claim(const std::string& configId, bool playVideo) {
        busi.CallStatic("getRedPacketReward", {configId, playVideo});
    }
    int Beans() { return busi.CallStaticInt("getBeansAmount", {}, -1); }

    std::filesystem::path dataDir;
    std::chrono::system_clock::time_point now;
    platform::interop::JavaClass busi, ad, sdk;
};

}  // namespace service::testing
