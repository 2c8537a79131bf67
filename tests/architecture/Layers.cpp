/*
 * Checks that folders depend downwards only and without loops. ReadLayers turns a fenced block of
 * text into ranked entries, and EntryOf and LayerOf place a path among them. CheckLayers takes its
 * dependencies from the sources' quoted includes and the CMakeLists link lines, and gathers the
 * upward ones of both in one sorted set. The includes also become a graph between entries,
 * searched for loops at the end; link lines take no part in that.
 */
#include "Layers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "IncludeRules.h"

namespace architecture {
namespace fs = std::filesystem;

namespace {

// The slash test keeps `engine` from covering `engineering/Core.h`. A path is also under itself,
// so an entry may be a single file.
bool Under(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// Dot folders are skipped at any depth, the named ones only directly below the root, so
// `engine/tests` is still read.
bool Skipped(const fs::path& folder, const fs::path& root) {
    const std::string name = folder.filename().string();
    if (name.empty() || name[0] == '.') return true;
    return folder.parent_path() == root &&
           (name == "tests" || name == "bench" || name == "out" || name.rfind("build", 0) == 0);
}

}  // namespace

// The longest match wins wherever it is listed: with `engine` and `engine/math`,
// `engine/math/Vec.h` belongs to the second. The pointer leads into `layers`, so it holds only
// while the list is unchanged; null means no entry covers the path.
const std::string* LayerList::EntryOf(const std::string& path) const {
    const std::string* best = nullptr;
    for (const auto& layer : layers)
        for (const std::string& entry : layer)
            if (Under(path, entry) && (!best || entry.size() > best->size())) best = &entry;
    return best;
}

// Index 0 is the top layer, so a smaller number is higher; -1 must be ruled out before comparing.
// An entry listed twice counts in its first place.
int LayerList::LayerOf(const std::string& path) const {
    const std::string* entry = EntryOf(path);
    if (!entry) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (std::find(layers[i].begin(), layers[i].end(), *entry) != layers[i].end())
            return static_cast<int>(i);
    return -1;
}

LayerList ReadLayers(const std::string& text) {
    LayerList list;
    const size_t at = text.find("Layers, top first:");
    // npos is handed down the chain, so the one test of `close` catches whichever piece is absent.
    // Starting the body at the line end passes over a language name after the opening fence.
    const size_t open = at == std::string::npos ? at : text.find("```", at);
    const size_t body = open == std::string::npos ? open : text.find('\n', open);
    const size_t close = body == std::string::npos ? body : text.find("```", body);
    if (close == std::string::npos) {
        list.problems.push_back("no fenced block after \"Layers, top first:\"");
        return list;
    }
    std::istringstream lines(text.substr(body + 1, close - body - 1));
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> layer;
        for (std::string w; words >> w;) {
            while (w.size() > 1 && w.back() == '/') w.pop_back();
            // Trailing slashes are gone by now, so `engine/` and `engine` clash. The repeat is
            // reported yet still added.
            if (!seen.insert(w).second) list.problems.push_back("\"" + w + "\" is listed twice");
            layer.push_back(w);
        }
        if (!layer.empty()) list.layers.push_back(std::move(layer));
    }
    if (list.layers.empty()) list.problems.push_back("the layer list is empty");
    return list;
}

LayerReport CheckLayers(const fs::path& root, const LayerList& layers) {
    LayerReport report;
    std::set<std::string> upward;
    std::map<std::string, std::set<std::string>> edges;  // entry -> entries it includes
    std::map<std::pair<std::string, std::string>, std::string> example;

    // Includes.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> pending{root};
    while (!pending.empty()) {
        const fs::path folder = pending.back();
        pending.pop_back();
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (e.is_directory()) {
                if (!Skipped(e.path(), root)) pending.push_back(e.path());
                continue;
            }
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string file = Relative(e.path(), root);
            const int own = layers.LayerOf(file);
            if (own < 0) continue;
            const std::string* ownEntry = layers.EntryOf(file);
            std::istringstream in(ReadFile(e.path()));
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                // A target is tried from the root first, then beside the including file; one found
                // beside it is rewritten from the root, since entries are matched that way.
                if (!fs::exists(root / target)) {
                    const fs::path local = (e.path().parent_path() / target).lexically_normal();
                    if (!fs::exists(local)) continue;  // the README check reports it
                    target = Relative(local, root);
                }
                const int theirs = layers.LayerOf(target);
                if (theirs < 0) continue;
                ++report.includesRead;
                const std::string* theirEntry = layers.EntryOf(target);
                // Includes within one entry make no edge, but those between entries of the same
                // layer do: they are not upward, yet can still close a loop.
                if (*theirEntry != *ownEntry) {
                    edges[*ownEntry].insert(*theirEntry);
                    example.emplace(std::make_pair(*ownEntry, *theirEntry), file + " includes " + target);
                }
                if (theirs < own)
                    upward.insert(file + " includes " + target + ", above it (" + *theirEntry + " over " +
                                  *ownEntry + ")");
            }
        }
    }

    // Link lines: which folder each library is made of, then who links whom.
    static const std::regex library(R"re(volley_library\(\s*([A-Za-z0-9_]+)\s+([^\s)]+)([^)]*)\))re");
    static const std::regex link(R"re((?:volley_link|target_link_libraries)\(\s*([A-Za-z0-9_]+)([^)]*)\))re");
    std::map<std::string, std::string> folderOf;
    // Links are collected before any is judged, as a CMakeLists file may name a library whose
    // folder is learnt from a file read later.
    std::vector<std::tuple<std::string, std::string, std::string>> links;  // from, to, CMakeLists
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() != "CMakeLists.txt") continue;
        const std::string rel = Relative(e.path(), root);
        if (rel.rfind("build", 0) == 0 || rel.find("/.") != std::string::npos) continue;
        const std::string text = ReadFile(e.path());
        const std::string dir = Relative(e.path().parent_path(), root);
        for (std::sregex_iterator it(text.begin(), text.end(), library), end; it != end; ++it) {
            std::string sub = (*it)[2];
            // In `shell/CMakeLists.txt`, `volley_library(x services y)` puts x in `shell/services`
            // and links it to y; with `.` in place of `services`, x is `shell` itself.
            std::string folder = (dir.empty() || dir == ".") ? sub : (sub == "." ? dir : dir + "/" + sub);
            folderOf[(*it)[1]] = fs::path(folder).lexically_normal().generic_string();
            std::istringstream deps((*it)[3].str());
            for (std::string d; deps >> d;) links.emplace_back((*it)[1], d, rel);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            std::istringstream deps((*it)[2].str());
            for (std::string d; deps >> d;)
                if (d != "PUBLIC" && d != "PRIVATE" && d != "INTERFACE") links.emplace_back((*it)[1], d, rel);
        }
    }
    for (const auto& [from, to, where] : links) {
        if (!folderOf.count(from) || !folderOf.count(to)) continue;
        const int own = layers.LayerOf(folderOf[from]);
        const int theirs = layers.LayerOf(folderOf[to]);
        if (own < 0 || theirs < 0) continue;
        ++report.linksRead;
        if (theirs < own)
            upward.insert(where + ": " + from + " links " + to + ", above it (" +
                          *layers.EntryOf(folderOf[to]) + " over " + *layers.EntryOf(folderOf[from]) + ")");
    }
    report.upward.assign(upward.begin(), upward.end());

    // Loops between entries: every pair that reaches each other.
    std::function<bool(const std::string&, const std::string&, std::set<std::string>&)> reaches =
        [&](const std::string& a, const std::string& b, std::set<std::string>& seen) {
            // `seen` stops the search from circling, so each question needs a fresh set.
            // `edges[a]` may add an empty entry during the outer walk, which leaves a std::map's
            // iterators valid.
            if (!seen.insert(a).second) return false;
            for (const std::string& n : edges[a])
                if (n == b || reaches(n, b, seen)) return true;
            return false;
        };
    std::set<std::string> cycles;
    for (const auto& [a, outs] : edges)
        for (const std::string& b : outs) {
            std::set<std::string> seen;
            // A loop cannot go down in name order all the way round, so testing the edges from a
            // smaller name to a larger finds each loop. With c to b, b to a and a to c, the edge a
            // to c is the one reported.
            if (a < b && reaches(b, a, seen)) cycles.insert(a + " <-> " + b + " (" + example[{a, b}] + ")");
        }
    report.cycles.assign(cycles.begin(), cycles.end());
    return report;
}

}  // namespace architecture
