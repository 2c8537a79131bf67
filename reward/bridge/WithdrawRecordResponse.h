#pragma once
// Data of "withdraw_record": the player's past withdrawals.
#include <string>
#include <vector>

struct WithdrawRecordData {
    int id = 0;
    std::string date;  // "date time"; the records screen breaks it at the blank
    float amount = 0;  // yuan
    int status = 0;    // 1 and 6 have marks of their own; every other value shares one
    std::string msg;
    std::string info;  // the status text shown to the player

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("date", date);
        v("amount", amount);
        v("status", status);
        v("msg", msg);
        v("info", info);
    }
};

struct WithdrawRecordResponse {
    int code = 0;  // 0 success
    std::string msg;
    std::vector<WithdrawRecordData> data;  // in the order the service sends them

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("msg", msg);
        v("data", data);
    }
};
