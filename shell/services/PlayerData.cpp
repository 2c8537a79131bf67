/*
 * Clamps every prop number to 0..99999 both on its way out of the preferences store and on its way
 * in, so a reader gets no number outside that range. A prop setter stores first and raises its
 * event, if it has one, afterwards, so a listener that reads the prop back finds the new number.
 * The bean balance and the red dot live in the singleton instead: Initialize fills them silently
 * from the bridge, and the two Update methods store a new value and then tell the listeners. The
 * reset registered below covers that in-memory part.
 */
#include "shell/services/PlayerData.h"

#include <algorithm>
#include <string>

#include "platform/core/GlobalState.h"
#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "reward/bridge/RedpacketSDKManager.h"

namespace {

// The store's memory: balance, red dot and their listeners (the props live in the preferences).
const platform::GlobalReset kPlayerDataReset{"PlayerData", [] { PlayerData::Instance().Reset(); }};

// More props, turns or cool-downs than anyone could gather; a stored number beyond it
// (only a damaged store holds one) reads as this, so that adding one cannot overflow.
constexpr int32_t kMaxPropCount = 99'999;

// An absent key reads as 0, a stored -3 as 0 and a stored 2000000000 as 99999. The store itself
// keeps the odd number until the next write.
int32_t ReadProp(const char* key) {
    return std::clamp(platform::Prefs().GetInt(key, 0), 0, kMaxPropCount);
}

// Raises the event on every call, even when the stored number stays the same; a null `changed`
// means nobody is told.
void WriteProp(const char* key, int32_t value, platform::Event<>* changed) {
    platform::Prefs().SetInt(key, std::clamp(value, 0, kMaxPropCount));
    if (changed) changed->Raise();
}

}  // namespace

int32_t PlayerData::mFireBallNum() const {
    return ReadProp("fireballnum");
}
void PlayerData::mFireBallNum(int32_t value) {
    WriteProp("fireballnum", value, &event_propNumChange);
}
int32_t PlayerData::mBombBallNum() const {
    return ReadProp("bombnum");
}
void PlayerData::mBombBallNum(int32_t value) {
    WriteProp("bombnum", value, &event_propNumChange);
}
int32_t PlayerData::mIncreaseBallNum() const {
    return ReadProp("increasenum");
}
void PlayerData::mIncreaseBallNum(int32_t value) {
    WriteProp("increasenum", value, &event_propNumChange);
}

int32_t PlayerData::mFireBallCount() const {
    return ReadProp("fireballcount");
}
void PlayerData::mFireBallCount(int32_t value) {
    WriteProp("fireballcount", value, &event_fireChange);
}
int32_t PlayerData::mBomBallCount() const {
    return ReadProp("bombcount");
}
void PlayerData::mBomBallCount(int32_t value) {
    WriteProp("bombcount", value, nullptr);
}
int32_t PlayerData::mIncreaseBallCount() const {
    return ReadProp("increasecount");
}
void PlayerData::mIncreaseBallCount(int32_t value) {
    WriteProp("increasecount", value, &event_IncreaseChange);
}

int32_t PlayerData::mFireBallCD() const {
    return ReadProp("fireballcd");
}
void PlayerData::mFireBallCD(int32_t value) {
    WriteProp("fireballcd", value, &event_propCDChange);
}
int32_t PlayerData::mBombBallCD() const {
    return ReadProp("bombcd");
}
void PlayerData::mBombBallCD(int32_t value) {
    WriteProp("bombcd", value, &event_propCDChange);
}
int32_t PlayerData::mIncreaseBallCD() const {
    return ReadProp("increasecd");
}
void PlayerData::mIncreaseBallCD(int32_t value) {
    WriteProp("increasecd", value, &event_propCDChange);
}

void PlayerData::Initialize() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) {
        platform::Log::Error(
            "PlayerData.Initialize: no reward service bridge (no \"Bootrap\"); balance and red dot "
            "unchanged");
        return;
    }
    beans_ = bridge->getBeansAmount();
    redpackedPointState_ = bridge->isWithdrawRedotShow();
}

// `userAmount` replaces the balance and is not added to it: with 100 held and 130 reported, the
// balance becomes 130.
void PlayerData::UpdateBeansNum(const BeansAddData& data) {
    beans_ = data.userAmount;
    OnBeansChange.Raise(beans_);
}

void PlayerData::UpdateRedpackedPointState(bool state) {
    redpackedPointState_ = state;
    OnRedpackedPointChange.Raise(redpackedPointState_);
}

// Zeroes the fields directly and raises nothing. The props stay as they are in the preferences.
void PlayerData::Reset() {
    OnBeansChange.Clear();
    OnRedpackedPointChange.Clear();
    beans_ = 0;
    redpackedPointState_ = false;
}
