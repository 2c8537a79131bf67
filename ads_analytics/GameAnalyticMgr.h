#pragma once
// The game's usage events, named in one place. They go to the reward service's onEvent,
// except the watched-video event, which goes to the analytics package. Main thread only:
// the data map is shared by every event that carries data.
#include <map>
#include <string>

#include "platform/core/GlobalState.h"

// How far a player got with an ad offer. Named for the reports; no event uses it yet.
enum class EAdAnaState : int { showbtn = 0, clickbtn = 1, succeed = 2 };

class GameAnalyticMgr {
public:
    GameAnalyticMgr() = delete;

    static void cashPopOpen();
    static void cashPopClose();
    static void cashPopInBtnSucCli();
    static void cashPopInBtnFailCli();
    static void WX_BIND();
    // `source`: the reward's source id in decimal; sent as {"source":source}.
    static void PopOpen(const std::string& source);
    static void PopClose(const std::string& source);
    static void PopFree(const std::string& source);
    static void UsedFire();      // "clickfire"
    static void UsedBomb();      // "clickbomb"
    static void UsedInc();       // "clickdouble"
    static void UsedFullStar();  // "clickfullstars"
    // "level" with the level as source, then the level report to the service.
    static void TotalLevelFinish(int id);
    // A rewarded video watched to the end; `source` is its ad scene id.
    static void SeeAdSucceed(const std::string& source);
    static void Initialize();

private:
    static void Send(const char* eventId);
    static void SendWithSource(const char* eventId, const std::string& source);

    // Cleared and refilled by every event with data; holds the last one's members.
    inline static std::map<std::string, std::string> _eventmap;
    inline static const platform::GlobalReset eventmapReset_{"GameAnalyticMgr::_eventmap",
                                                             [] { _eventmap.clear(); }};
};
