#pragma once
// Ad sources the service knows. Only Other is ever sent (the revive video); the rest are
// the service's own names, kept so both sides agree on them.

struct RewardVideoSource {
    static constexpr const char* KongTou = "1";
    static constexpr const char* XianShi = "2";
    static constexpr const char* JieSuan = "3";
    static constexpr const char* BaoXiang = "4";
    static constexpr const char* ZhanWei = "5";
    static constexpr const char* Other = "otherAD";
};
