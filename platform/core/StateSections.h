#pragma once
// The game's own sections of the state snapshot (the JSON that automation scripts and bug
// reports read): the game names a section and how to build it; whoever runs the game
// (the runner, a test) builds them all when a snapshot is taken.
//
// Main thread only. The builders outlive scenes: one must read live objects through
// handles that can tell they are gone, never hold raw pointers into a scene.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::StateSections {

// Adds a section, or replaces the builder of one of the same name (a scene built again).
void Add(const std::string& name, std::function<nlohmann::json()> build);

// Each section, built now, under its name.
void BuildInto(nlohmann::json& snapshot);

// Forgets every section (a run's end).
void Clear();

}  // namespace platform::StateSections
