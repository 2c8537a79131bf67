#include "platform/core/GlobalState.h"

namespace platform {
namespace {

struct Entry {
    const char* name;
    void (*reset)();
};

// Built on first use: registrations run while statics are being initialised, in any order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

GlobalReset::GlobalReset(const char* name, void (*reset)()) {
    Entries().push_back({name, reset});
}

void ResetGlobalState() {
    for (const Entry& e : Entries()) e.reset();
}

std::vector<std::string> GlobalStateNames() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.emplace_back(e.name);
    return names;
}

}  // namespace platform
