/*
 * Keeps named JSON builders in one list for the whole program: Add fills it, BuildInto calls each
 * builder when a snapshot is taken, and Clear empties it.
 */
#include "platform/core/StateSections.h"

#include <utility>
#include <vector>

namespace platform::StateSections {
namespace {

std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& Sections() {
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections;
    return sections;
}

}  // namespace

void Add(const std::string& name, std::function<nlohmann::json()> build) {
    for (auto& section : Sections()) {
        if (section.first == name) {
            section.second = std::move(build);
            return;
        }
    }
    Sections().emplace_back(name, std::move(build));
}

void BuildInto(nlohmann::json& snapshot) {
    // Overwrites a key the snapshot already has. A builder must not call Add or Clear, since
    // either could change the list during this loop.
    for (const auto& section : Sections()) snapshot[section.first] = section.second();
}

void Clear() {
    Sections().clear();
}

}  // namespace platform::StateSections
