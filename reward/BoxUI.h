#pragma once
// The treasure box, opened when a ball breaks a reward square on a level where the
// service allows a box. Six closed boxes in two rows of three; each row holds one red
// packet and two different props. Each rewarded video ("redpacketbox") opens the next
// row. Every enabling of the panel deals a fresh set.
//
//   dealt (index 0) → first row open (index 3) → both rows open (index 6, button greyed)
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/foundation/Random.h"
#include "platform/widgets/UiImage.h"
#include "reward/BoxUI_BoxItem.h"
#include "ui/UIBase.h"

// The dealing rule: one red packet (3) at a random place of each row of three, and the
// other two places of the row two different props (0, 1, 2), drawn from `random`.
std::vector<int32_t> DealBoxContents(platform::Random& random);

class BoxUI : public UIBaseOf<BoxUI> {
public:
    static constexpr const char* NAME = "BoxUI";
    static constexpr int kBoxes = 6;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    // Deals the boxes; on every enabling of the panel.
    void Init() override;
    void Close() override;
    void DeclareRefs(platform::RefList& refs) override;

    // The open-boxes button: a rewarded video, while rows remain closed.
    void WatchAD();
    void eventAwardVideoCallBack(const std::string& id);
    void eventAwardVideoFailCallBack(const std::string& id);
    void OpenBoxItem();

    std::string canClickSpr = "btn_orange";
    std::string noCanClickSpr = "btn_grey";
    platform::Ref<platform::UiImage> openBoxBtnImg;
    std::vector<platform::Ref<BoxUI_BoxItem>> _items;
    int32_t index = 0;
    std::vector<int32_t> _proptype = std::vector<int32_t>(kBoxes, 0);
};
