#pragma once
// Answers to a withdrawal and to an account binding.
#include <string>

// Data of "withdraw".
struct WithdrawCallBackData {
    int code = 0;  // 0 success
    std::string msg;
    bool refresh = false;  // the withdrawal screen fetches its options again

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("msg", msg);
        v("refresh", refresh);
    }
};

// Data of "wxbind".
struct WxbindData {
    int code = 0;  // 0: the account is now bound
    std::string msg;

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("msg", msg);
    }
};
