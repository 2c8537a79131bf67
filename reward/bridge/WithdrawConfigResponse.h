#pragma once
// The withdrawal options, as getNewWithdrawConfig answers them.
#include <vector>

struct WithdrawData {
    int id = 0;         // sent back in withdraw
    float balance = 0;  // money amount shown on the option's button
    int type = 0;       // 1 novice option, 2 no-limit option
    int residue = 0;    // novice options left; 0 or less cannot be withdrawn
    int redBeans = 0;
    int daysUp = 0;  // 1: a used-up novice option that comes back tomorrow

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("balance", balance);
        v("type", type);
        v("residue", residue);
        v("redBeans", redBeans);
        v("daysUp", daysUp);
    }
};

struct DiamondConfigData {
    int id = 0;
    int diamonds = 0;
    int costRedBeans = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("diamonds", diamonds);
        v("costRedBeans", costRedBeans);
    }
};

struct WithdrawConfigResponse {
    std::vector<WithdrawData> withdrawConfigs;
    std::vector<DiamondConfigData> diamondConfigs;  // not shown by the game

    template <class V>
    void Fields(V& v) {
        v("withdrawConfigs", withdrawConfigs);
        v("diamondConfigs", diamondConfigs);
    }
};
