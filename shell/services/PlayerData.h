#pragma once
// The player's data: the props (numbers owned, turns active, turns of cool-down), kept
// only in the preferences store, and the reward economy's bean balance and withdrawal
// red dot, kept in memory and mirrored from the reward service.
//
// Each prop property reads its key (0 when absent) and writes it, storing 0 for anything
// below 0, then raises its event. Nothing is cached, so a write from anywhere is seen by
// every reader at once. Main thread only.
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/GlobalState.h"
#include "reward/bridge/BeansAddData.h"
#include "ui/Singleton.h"

class PlayerData : public Singleton<PlayerData> {
public:
    // Called with the new balance.
    platform::Event<int32_t> OnBeansChange;
    int32_t Beans() const { return beans_; }
    // Called with the new state of the withdrawal red dot.
    platform::Event<bool> OnRedpackedPointChange;
    bool RedpackedPointState() const { return redpackedPointState_; }

    inline static platform::Event<> event_fireChange;
    inline static const platform::GlobalReset event_fireChangeReset_{"PlayerData::event_fireChange",
                                                                     [] { event_fireChange.Clear(); }};
    inline static platform::Event<> event_IncreaseChange;
    inline static const platform::GlobalReset event_IncreaseChangeReset_{
        "PlayerData::event_IncreaseChange", [] { event_IncreaseChange.Clear(); }};
    inline static platform::Event<> event_propNumChange;
    inline static const platform::GlobalReset event_propNumChangeReset_{"PlayerData::event_propNumChange",
                                                                        [] { event_propNumChange.Clear(); }};
    inline static platform::Event<> event_propCDChange;
    inline static const platform::GlobalReset event_propCDChangeReset_{"PlayerData::event_propCDChange",
                                                                       [] { event_propCDChange.Clear(); }};

    // Props owned; each write raises event_propNumChange.
    int32_t mFireBallNum() const;
    void mFireBallNum(int32_t value);
    int32_t mBombBallNum() const;
    void mBombBallNum(int32_t value);
    int32_t mIncreaseBallNum() const;
    void mIncreaseBallNum(int32_t value);
    // Board advances a used prop stays active. Fire raises event_fireChange, the extra
    // balls event_IncreaseChange; the bomb's count raises nothing.
    int32_t mFireBallCount() const;
    void mFireBallCount(int32_t value);
    int32_t mBomBallCount() const;
    void mBomBallCount(int32_t value);
    int32_t mIncreaseBallCount() const;
    void mIncreaseBallCount(int32_t value);
    // Board advances before a prop can be used again; each write raises event_propCDChange.
    int32_t mFireBallCD() const;
    void mFireBallCD(int32_t value);
    int32_t mBombBallCD() const;
    void mBombBallCD(int32_t value);
    int32_t mIncreaseBallCD() const;
    void mIncreaseBallCD(int32_t value);

    // Takes the balance and the red dot from the reward service; calls no callback.
    // Without a bridge (no boot object) both stay as they were, after one log line.
    void Initialize();
    void UpdateBeansNum(const BeansAddData& data);
    void UpdateRedpackedPointState(bool state);
    // Back to the state before Initialize: no balance, no red dot, no listeners.
    void Reset();

private:
    int32_t beans_ = 0;
    bool redpackedPointState_ = false;
};
