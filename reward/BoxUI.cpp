/*
 * Deals props into a panel of boxes and opens them three at a time, one group per rewarded video.
 * Enabling the panel subscribes to the ad events and deals afresh. WatchAD asks for a video, whose
 * callback leads to OpenBoxItem. Between calls index is the first unopened box, and once it
 * reaches the size of _items nothing more opens.
 */
#include "reward/BoxUI.h"

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/GameAdScene.h"
#include "platform/core/GameObject.h"

// Puts one Redpacket in each half of the boxes and fills the rest of a half from its own list of
// 0, 1 and 2. Since draw removes what it returns, no number repeats within a half, and a half can
// take at most three draws.
std::vector<int32_t> DealBoxContents(platform::Random& random) {
    constexpr int kRow = BoxUI::kBoxes / 2;
    constexpr int32_t kRedpacket = static_cast<int32_t>(PropType::Redpacket);
    std::vector<int32_t> contents(BoxUI::kBoxes, 0);
    std::vector<int32_t> a{0, 1, 2};
    std::vector<int32_t> b{0, 1, 2};
    const int r1 = random.NextInt(0, kRow);
    const int r2 = random.NextInt(kRow, BoxUI::kBoxes);
    contents[r1] = kRedpacket;
    contents[r2] = kRedpacket;
    const auto draw = [&random](std::vector<int32_t>& props) {
        const int j = random.NextInt(0, static_cast<int>(props.size()));
        const int32_t prop = props[j];
        props.erase(props.begin() + j);
        return prop;
    };
    for (int i = 0; i < kRow; ++i) {
        if (i != r1) contents[i] = draw(a);
        if (i + kRow != r2) contents[i + kRow] = draw(b);
    }
    return contents;
}

void BoxUI::OnEnable() {
    // Removing first keeps a repeated enable from registering the handler twice.
    GameADManager::eventAwardVideoCallBack.Remove(this, &BoxUI::eventAwardVideoCallBack);
    GameADManager::eventAwardVideoCallBack.Add(this, &BoxUI::eventAwardVideoCallBack);
    GameADManager::eventAwardVideoFailCallBack.Remove(this, &BoxUI::eventAwardVideoFailCallBack);
    GameADManager::eventAwardVideoFailCallBack.Add(this, &BoxUI::eventAwardVideoFailCallBack);
    Init();
}

void BoxUI::OnDisable() {
    GameADManager::eventAwardVideoCallBack.Remove(this, &BoxUI::eventAwardVideoCallBack);
    GameADManager::eventAwardVideoFailCallBack.Remove(this, &BoxUI::eventAwardVideoFailCallBack);
}

void BoxUI::Init() {
    index = 0;
    if (openBoxBtnImg) openBoxBtnImg->sprite = canClickSpr;
    _proptype = DealBoxContents(platform::Random::Default());
    for (size_t k = 0; k < _items.size() && k < _proptype.size(); ++k)
        if (_items[k]) _items[k]->ShowBox(static_cast<PropType>(_proptype[k]));
}

void BoxUI::Close() {
    gameObject().SetActive(false);
}

void BoxUI::DeclareRefs(platform::RefList& refs) {
    refs(openBoxBtnImg);
    for (auto& item : _items) refs(item);
}

void BoxUI::WatchAD() {
    if (index >= static_cast<int32_t>(_items.size())) return;
    if (GameADManager* ads = GameADManager::instance())
        ads->ShowAwardVideo(Const::GameAdScene::GAMESCENE_REDPACKETBOX, false);
}

void BoxUI::eventAwardVideoCallBack(const std::string& id) {
    // The id tells this panel's video from those shown for other scenes.
    if (id == Const::GameAdScene::GAMESCENE_REDPACKETBOX) OpenBoxItem();
}

// A failed video leaves index alone, so the same boxes can be tried for again.
void BoxUI::eventAwardVideoFailCallBack(const std::string&) {}

void BoxUI::OpenBoxItem() {
    const int32_t count = static_cast<int32_t>(_items.size());
    // Past the last row a late video changes nothing.
    if (index >= count) return;
    // With five items the first video opens 0 to 2 and the second 3 and 4; index is then 6, hence
    // the >= tests.
    for (int32_t k = index; k < index + 3 && k < count; ++k)
        if (_items[k]) _items[k]->Open();
    index += 3;
    if (index >= count && openBoxBtnImg) openBoxBtnImg->sprite = noCanClickSpr;
}
