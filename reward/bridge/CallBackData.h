#pragma once
// The envelope of one message from the reward service, and the action names it carries.
// The receiver reads envelopes as generic JSON (its "jsonData" is a nested object, not a
// text), so CallBackData documents the shape rather than being read itself.
#include <string>

struct CallBackData {
    std::string action;
    std::string jsonData;

    template <class V>
    void Fields(V& v) {
        v("action", action);
        v("jsonData", jsonData);
    }
};

// Every action the service sends; each constant is its own name. Matched exactly.
struct CallBackType {
    static constexpr const char* ad_play = "ad_play";
    static constexpr const char* ad_over = "ad_over";
    static constexpr const char* ad_error = "ad_error";
    static constexpr const char* ad_cd = "ad_cd";
    static constexpr const char* beans_add_sync = "beans_add_sync";
    static constexpr const char* redpacket_got = "redpacket_got";
    static constexpr const char* withdraw = "withdraw";
    static constexpr const char* withdraw_record = "withdraw_record";
    static constexpr const char* wxbind = "wxbind";
    static constexpr const char* toast = "toast";
    static constexpr const char* withdraw_redot = "withdraw_redot";
    static constexpr const char* open_withdraw_page = "open_withdraw_page";
};
