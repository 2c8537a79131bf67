#pragma once
// One row of the withdrawal records: the amount, the date on two lines (date above
// time), the service's status text and one of three status marks (status 1, status 6,
// any other).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "reward/bridge/WithdrawRecordResponse.h"

class RecordItem : public platform::BehaviourOf<RecordItem> {
public:
    // Set by the scene.
    platform::Ref<platform::Text> date, amount, msg;
    platform::Ref<platform::GameObject> Status_1, Status_2, Status_6;
    WithdrawRecordData _data;
    // "{0}" stands for the amount.
    std::string amountFormat = "+{0}元";

    void InitItem(const WithdrawRecordData& data);
    // A tap on the row does nothing.
    void OnClick() {}

    void DeclareRefs(platform::RefList& refs) override;
};
