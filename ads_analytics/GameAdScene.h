#pragma once
// Ad scene ids: each rewarded video is asked for under one, the service echoes it back,
// and only the screen that owns the id grants the reward.

namespace Const {

struct GameAdScene {
    static constexpr const char* GAMESCENE_PROP_FIRE = "1001";
    static constexpr const char* GAMESCENE_PROP_BOMB = "1002";
    static constexpr const char* GAMESCENE_PROP_INC = "1003";
    static constexpr const char* GAMESCENE_ENDGAME_FULLOFSTARS = "1004";
    static constexpr const char* GAMESCENE_ENDGAME_REVIVE = "revive";
    static constexpr const char* GAMESCENE_REDPACKETBOX = "redpacketbox";
};

}  // namespace Const
