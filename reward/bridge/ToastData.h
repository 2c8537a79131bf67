#pragma once
// Data of "toast": a text the service wants shown to the player.
#include <string>

struct ToastData {
    std::string msg;

    template <class V>
    void Fields(V& v) {
        v("msg", msg);
    }
};
