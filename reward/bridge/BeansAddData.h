#pragma once
// Data of "beans_add_sync": the service has credited beans.

struct BeansAddData {
    int addAmount = 0;   // beans just added; the game shows the balance, not the step
    int userAmount = 0;  // the player's new balance

    template <class V>
    void Fields(V& v) {
        v("addAmount", addAmount);
        v("userAmount", userAmount);
    }
};
