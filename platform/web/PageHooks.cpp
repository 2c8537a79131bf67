// What the page (and its tests) may ask the running game, from JavaScript:
//   Module.ccall("volley_snapshot", "string")   the state snapshot, one JSON line, as the
//                                                automation script's `snapshot` prints it
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/App.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* volley_snapshot() {
    static std::string text;
    text = platform::App::Current().Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
