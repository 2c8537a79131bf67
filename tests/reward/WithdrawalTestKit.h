#pragma once
// The withdrawal screens built as the boot scene builds them, on the reward fixture's
// fake service: a canvas and a panel manager under "Bootrap", and answers for the
// service calls the screens make.
#include <nlohmann/json.hpp>
#include <string>

#include "RewardTestKit.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "reward/WithdrawalPanels.h"
#include "ui/UIManager.h"

namespace reward_test {

class WithdrawalFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        canvas = platform::GameObject::Create("Canvas", bootrap);
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* managerObject = platform::GameObject::Create(UIManager::kTypeName, bootrap);
        managerObject->SetActive(false);
        panels = managerObject->AddComponent<UIManager>();
        WithdrawalPanels::Build(*canvas, *panels);
        managerObject->SetActive(true);
        ASSERT_EQ(UIManager::Instance(), panels);
        service.On("getBeansAmount", [this](const auto&) { return Value(beans); });
        service.On("isWXBind", [this](const auto&) { return Value(bound); });
        service.On("getNewWithdrawConfig", [this](const auto&) { return Value(config.dump()); });
    }

    // An option as the service writes it.
    static nlohmann::json Option(int id, float balance, int type, int residue = 0, int daysUp = 0) {
        return {{"id", id}, {"balance", balance}, {"type", type}, {"residue", residue}, {"daysUp", daysUp}};
    }
    void SetOptions(const nlohmann::json& options) { config = {{"withdrawConfigs", options}}; }

    platform::GameObject* canvas = nullptr;
    UIManager* panels = nullptr;
    int32_t beans = 0;
    bool bound = false;
    nlohmann::json config = nlohmann::json::object();
};

}  // namespace reward_test
