#pragma once
// The game's one order of folders, checked. ARCHITECTURE.md at the root holds the list
// in a fenced block right after a line "Layers, top first:"; each line of the block is
// one layer, naming one folder or several (separated by blanks) that stand level, and a
// file may include only its own layer and those below it. A folder's layer is that of
// the longest entry it lies in (`reward/bridge` before `reward`). Folders of no layer
// (tests/, bench/, tools/, fuzz/) are not checked; a folder named tests inside a source
// folder is read with its folder.
#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

struct LayerList {
    std::vector<std::vector<std::string>> layers;  // top first
    std::vector<std::string> problems;
    // The layer of a path (0 is the top), or -1 when no entry holds it.
    int LayerOf(const std::string& path) const;
    const std::string* EntryOf(const std::string& path) const;
};

LayerList ReadLayers(const std::string& architectureText);

struct LayerReport {
    std::vector<std::string> upward;  // includes and links that run up the order, one line each
    std::vector<std::string> cycles;  // loops of includes between entries, one line each
    int includesRead = 0;
    int linksRead = 0;
};

// Reads every include of the tree's layered folders and every library's link line of its
// CMakeLists.txt files (volley_library, volley_link, target_link_libraries).
LayerReport CheckLayers(const std::filesystem::path& root, const LayerList& layers);

}  // namespace architecture
