/*
 * Checks the include lines of the source tree against rules written as prose in the folders'
 * READMEs. CheckTree walks down from the root and holds each folder to the "May call:" list of the
 * nearest README at or above it. CheckPrivateHeaders first gathers the headers that READMEs keep
 * private, then looks through all sources for includes by outsiders. Both cut the prose into names
 * with the same helpers, and look up a quoted include from the root first and then beside the
 * including file. Their results are sorted messages without duplicates, and an empty list means
 * that no breach was found.
 */
#include "IncludeRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace architecture {
namespace fs = std::filesystem;
namespace {

// Whether a path the tree's READMEs name is there below the tree's root.
bool ExistsUnder(const fs::path& root, const std::string& path) {
    // The error code keeps a failed lookup from throwing; it counts as absent. An empty path is
    // refused first, because joined to the root it would name the root itself, which exists.
    std::error_code ec;
    return !path.empty() && fs::exists(root / path, ec);
}

// Headers of the C library and of POSIX: always allowed, like the C++ standard library.
const std::set<std::string> kSystemHeaders = {
    "assert.h",  "ctype.h",  "errno.h",   "fcntl.h",   "float.h",    "inttypes.h", "limits.h",    "locale.h",
    "math.h",    "setjmp.h", "signal.h",  "stdarg.h",  "stddef.h",   "stdint.h",   "stdio.h",     "stdlib.h",
    "string.h",  "time.h",   "wchar.h",   "wctype.h",  "dirent.h",   "dlfcn.h",    "glob.h",      "grp.h",
    "libgen.h",  "netdb.h",  "poll.h",    "pthread.h", "pwd.h",      "sched.h",    "semaphore.h", "spawn.h",
    "strings.h", "syslog.h", "termios.h", "unistd.h",  "execinfo.h", "cxxabi.h",
};
const char* const kSystemFolders[] = {"sys/", "arpa/", "netinet/"};

// Words of a "May call" line that name what every folder may use anyway.
const std::set<std::string> kAlwaysAllowed = {
    "the c++ standard library", "c++ standard library", "the standard library", "posix", "nothing else",
};

// A text shorter than `start` compares as different, so it needs no length check of its own.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    // Backticks and asterisks count as blanks, so a name set as code or in bold in the README
    // comes out bare. They are stripped at the ends only.
    const char* blanks = " \t\r\n`*";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Drops everything in round brackets, nested ones included: "ui (events only), reward" becomes "ui
// , reward", and Names trims the rest. The closing bracket is tested before the depth falls, so it
// goes too. A stray closing bracket stays, and an unclosed opening one drops all that follows.
std::string WithoutRemarks(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')' && depth > 0) --depth;
    }
    return out;
}

// What follows the first match of `start` in a README, to the end of its paragraph,
// without remarks.
std::optional<std::string> ParagraphAfter(const std::string& readme, const std::regex& start) {
    std::smatch found;
    if (!std::regex_search(readme, found, start)) return std::nullopt;
    std::string rest = readme.substr(found.position(0) + found.length(0));
    const size_t blankLine = rest.find("\n\n");
    // Cut before the remarks are taken out, so that an unclosed bracket cannot swallow text beyond
    // this paragraph.
    if (blankLine != std::string::npos) rest.resize(blankLine);
    return WithoutRemarks(rest);
}

// The paragraph after "May call:", up to its first full stop.
std::optional<std::string> MayCallSentence(const std::string& readme) {
    // The line break in the pattern ties the words to the start of a line; the same words in the
    // middle of a sentence do not count.
    static const std::regex start(R"((^|\n)[ \t]*May call:)");
    std::optional<std::string> paragraph = ParagraphAfter(readme, start);
    if (!paragraph) return std::nullopt;
    std::string& rest = *paragraph;
    // A full stop ends the sentence only before white space or at the very end, so the dot in a
    // file name does not: "ui, platform/core/Event.h. More" gives "ui, platform/core/Event.h".
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '.' &&
            (i + 1 == rest.size() || std::isspace(static_cast<unsigned char>(rest[i + 1])))) {
            rest.resize(i);
            break;
        }
    }
    return rest;
}

// Splits a list in prose into its names: "a, b; c and d" gives a, b, c and d. Line breaks become
// spaces first, so that an "and" at a wrapped line's edge is still found between two spaces.
std::vector<std::string> Names(std::string sentence) {
    for (char& c : sentence) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
        if (c == ';') c = ',';
    }
    for (size_t at; (at = sentence.find(" and ")) != std::string::npos;) sentence.replace(at, 5, ",");
    std::vector<std::string> names;
    std::stringstream parts(sentence);
    for (std::string part; std::getline(parts, part, ',');) {
        std::string name = Trim(part);
        // Catches an "and" with no space before it, as in "a,and b", which the replacement above
        // passes over. Empty parts, such as the one that ", and " leaves behind, are dropped.
        if (StartsWith(name, "and ")) name = Trim(name.substr(4));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The added slash keeps "ui" from covering "uikit/Panel.h". The equality lets a rule name a single
// file as well as a folder.
bool IsUnder(const std::string& path, const std::string& folder) {
    return path == folder || StartsWith(path, folder + "/");
}

// Folders whose code is test code, and the build trees and hidden folders beside the tree.
bool Skipped(const fs::path& folder, const fs::path& root) {
    const std::string name = folder.filename().string();
    if (name.empty() || name[0] == '.') return true;
    // These names count directly below the root only, so a folder "shell/tests" is still checked.
    // Any name there that begins with "build" is passed over.
    if (folder.parent_path() == root)
        return name == "tests" || name == "bench" || name == "out" || StartsWith(name, "build");
    return false;
}

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// A README's rules as they are handed down the walk. The path is kept for the messages and to find
// the folder that the README governs.
struct Folder {
    std::string readme;  // relative path of the governing README
    MayCall rules;
};

}  // namespace

// A file that cannot be opened reads as empty text, which for a README means that it has no "May
// call:" line.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on the text of the paths without touching the disk, and writes forward slashes on every
// platform. The root itself comes out as ".".
std::string Relative(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

const std::vector<Library>& Libraries() {
    // The more particular headers first: SDL's satellite libraries before SDL2 itself.
    static const std::vector<Library> libraries = {
        {"SDL2_ttf", {"SDL2/SDL_ttf.h", "SDL_ttf.h"}},
        {"SDL2_mixer", {"SDL2/SDL_mixer.h", "SDL_mixer.h"}},
        {"SDL2_image", {"SDL2/SDL_image.h", "SDL_image.h"}},
        {"SDL2", {"SDL2/", "SDL.h"}},
        {"Box2D", {"box2d/"}},
        {"SQLite", {"sqlite3.h"}},
        {"nlohmann-json", {"nlohmann/"}},
        {"CLI11", {"CLI/"}},
        {"fontconfig", {"fontconfig/"}},
        {"libnotify", {"libnotify/"}},
        {"GLib", {"glib.h", "glib-object.h", "glib/", "gio/", "gobject/"}},
        {"GoogleTest", {"gtest/", "gmock/"}},
        {"Google Benchmark", {"benchmark/"}},
        {"libFuzzer", {"fuzzer/"}},
        {"Emscripten", {"emscripten.h", "emscripten/"}},
        {"the sanitizers", {"sanitizer/"}},
    };
    // One list for the whole run, returned by reference: ReadMayCall compares iterators from
    // separate calls, which is valid only within the same vector.
    return libraries;
}

// Gives the library's name, "" for a standard or system header, and "?" for a header that nothing
// here knows.
std::string LibraryOf(const std::string& header) {
    for (const Library& library : Libraries()) {
        for (const std::string& h : library.headers) {
            // An entry ending in a slash covers a whole folder, any other must match exactly. The
            // first match wins: "SDL2/SDL_ttf.h" stops at SDL2_ttf, while "SDL2/SDL_events.h" goes
            // on to the "SDL2/" entry.
            const bool matches = h.back() == '/' ? StartsWith(header, h) : header == h;
            if (matches) return library.name;
        }
    }
    // A name with neither dot nor slash is taken for a header of the C++ standard library.
    if (header.find_first_of("./") == std::string::npos) return "";  // <vector>
    if (kSystemHeaders.count(header)) return "";
    for (const char* folder : kSystemFolders)
        if (StartsWith(header, folder)) return "";
    return "?";
}

// Sorts each name of the sentence into libraries, paths or problems. Whether a path is there is
// asked through `exists`, so nothing here reads the disk itself.
MayCall ReadMayCall(const std::string& readme, const std::function<bool(const std::string&)>& exists) {
    MayCall rules;
    const std::optional<std::string> sentence = MayCallSentence(readme);
    if (!sentence) {
        rules.problems.push_back("has no \"May call:\" line");
        return rules;
    }
    rules.hasLine = true;
    for (const std::string& name : Names(*sentence)) {
        if (kAlwaysAllowed.count(Lower(name))) continue;
        // Compared without regard to case but stored in the list's own spelling, since CheckTree
        // later compares it exactly with what LibraryOf returns.
        const auto library = std::find_if(Libraries().begin(), Libraries().end(),
                                          [&](const Library& l) { return Lower(l.name) == Lower(name); });
        if (library != Libraries().end()) {
            rules.libraries.push_back(library->name);
            continue;
        }
        // Trailing slashes go because IsUnder adds its own: "platform/core/" left as it is would
        // be looked for as "platform/core//" and cover nothing.
        std::string path = name;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        // A name that is not there becomes a problem instead of a rule, so a misspelt or removed
        // folder shows up in the results.
        if (exists(path))
            rules.paths.push_back(path);
        else
            rules.problems.push_back("names \"" + name +
                                     "\", which is neither in the tree nor a known library");
    }
    return rules;
}

std::vector<std::string> CheckTree(const fs::path& root) {
    // A set, because a README's problems are met again in every folder with sources that it
    // governs. It also makes the order of the messages independent of the order in which the disk
    // lists folders.
    std::set<std::string> found;
    const auto exists = [&root](const std::string& path) { return ExistsUnder(root, path); };

    // Walk the folders top down, each inheriting its parent's README until it has one.
    std::vector<std::pair<fs::path, std::optional<Folder>>> pending;
    // Starts with the folders below the root; source files lying in the root itself are not looked
    // at.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_directory() && !Skipped(entry.path(), root))
            pending.push_back({entry.path(), std::nullopt});
    // The first group is the opening mark, which tells a library include from one of the tree; the
    // second is the header. Lines are matched as text, so an include inside an #if counts whatever
    // its condition.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

    while (!pending.empty()) {
        // Copied out, not referenced, because the next line destroys the entry.
        auto [folder, governing] = pending.back();
        pending.pop_back();
        const fs::path readme = folder / "README.md";
        if (fs::exists(readme)) {
            Folder own{Relative(readme, root), ReadMayCall(ReadFile(readme), exists)};
            // A folder's own README replaces the inherited rules completely; nothing is merged
            // from the one above. This has to come before the loop below, which passes `governing`
            // on to the subfolders.
            governing = std::move(own);
        }
        bool hasSources = false;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_directory()) {
                if (!Skipped(entry.path(), root)) pending.push_back({entry.path(), governing});
            } else if (IsSource(entry.path())) {
                files.push_back(entry.path());
                hasSources = true;
            }
        }
        // A folder that merely holds other folders needs no README. Its subfolders are already
        // queued by now.
        if (!hasSources) continue;
        if (!governing) {
            found.insert(Relative(folder, root) +
                         ": no README.md with a \"May call:\" line above its sources");
            continue;
        }
        const Folder& rules = *governing;
        for (const std::string& problem : rules.rules.problems) found.insert(rules.readme + ": " + problem);
        if (!rules.rules.hasLine) continue;  // one line for the README, not one per include
        // The folder of the governing README, not of the file at hand: under "shell/README.md", a
        // source in shell/services may include anything below "shell" without its being listed.
        const std::string own = Relative(fs::path(root / rules.readme).parent_path(), root);

        for (const fs::path& file : files) {
            const std::string name = Relative(file, root);
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[2];
                if (m[1] == "<") {
                    // An empty name, meaning a standard or system header, passes without a
                    // message.
                    const std::string library = LibraryOf(header);
                    if (library == "?")
                        found.insert(
                            name + " includes <" + header +
                            ">, a header of no library the include check knows (tests/architecture)");
                    else if (!library.empty() &&
                             std::find(rules.rules.libraries.begin(), rules.rules.libraries.end(), library) ==
                                 rules.rules.libraries.end())
                        found.insert(name + " includes <" + header + "> (" + library + "), which " +
                                     rules.readme + " does not allow");
                    continue;
                }
                // Both ways of finding the header end in one normalised path from the root, so
                // "platform/../ui/Panel.h" is judged as "ui/Panel.h" and not as part of
                // "platform".
                std::string target;
                if (exists(header))
                    target = fs::path(header).lexically_normal().generic_string();
                else if (fs::exists(file.parent_path() / header))
                    target = Relative((file.parent_path() / header).lexically_normal(), root);
                if (target.empty()) {
                    found.insert(name + " includes \"" + header + "\", which is not in the tree");
                    continue;
                }
                if (IsUnder(target, own)) continue;
                const bool allowed =
                    std::any_of(rules.rules.paths.begin(), rules.rules.paths.end(),
                                [&target](const std::string& p) { return IsUnder(target, p); });
                if (!allowed)
                    found.insert(name + " includes " + target + ", which " + rules.readme +
                                 " does not allow");
            }
        }
    }
    return {found.begin(), found.end()};
}

namespace {

// The sentence after "Private to", without remarks, up to its first full stop.
std::optional<std::string> PrivateSentence(const std::string& readme) {
    static const std::regex start(R"((^|\n)[ \t]*Private to )");
    // Returns the whole paragraph. The full stop is looked for later, in ReadPrivateHeaders, and
    // only in the part after the colon.
    return ParagraphAfter(readme, start);
}

// Unlike Skipped, this lets "tests" and "bench" through: private headers are closed to test code
// too, unless it is named among the readers.
bool SkippedEverywhere(const fs::path& folder, const fs::path& root) {
    const std::string name = folder.filename().string();
    if (name.empty() || name[0] == '.') return true;
    return folder.parent_path() == root && (name == "out" || StartsWith(name, "build"));
}

}  // namespace

// Reads "Private to a, b: x.h, y.h." as the readers a and b and the headers x.h and y.h.
PrivateHeaders ReadPrivateHeaders(const std::string& readme,
                                  const std::function<bool(const std::string&)>& exists) {
    PrivateHeaders rules;
    std::optional<std::string> sentence = PrivateSentence(readme);
    // Having no such line is no problem, unlike a missing "May call:" line: the README then keeps
    // nothing private.
    if (!sentence) return rules;
    const size_t colon = sentence->find(':');
    if (colon == std::string::npos) {
        rules.problems.push_back("has a \"Private to\" line without a colon before its headers");
        return rules;
    }
    std::string headers = sentence->substr(colon + 1);
    for (size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == '.' &&
            (i + 1 == headers.size() || std::isspace(static_cast<unsigned char>(headers[i + 1])))) {
            headers.resize(i);
            break;
        }
    }
    // Readers and headers go through the same check, so a name of either kind that is not in the
    // tree is reported and left out of the rules.
    const auto add = [&](const std::string& name, std::vector<std::string>& to) {
        std::string path = name;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (exists(path))
            to.push_back(path);
        else
            rules.problems.push_back("keeps \"" + name + "\" private, which is not in the tree");
    };
    for (const std::string& name : Names(sentence->substr(0, colon))) add(name, rules.readers);
    const std::vector<std::string> names = Names(headers);
    if (names.empty()) rules.problems.push_back("has a \"Private to\" line that names no header");
    for (const std::string& name : names) add(name, rules.headers);
    return rules;
}

// Works in two passes, because a file may be met in the walk before the README that restricts what
// it includes.
std::vector<std::string> CheckPrivateHeaders(const fs::path& root) {
    std::set<std::string> found;
    const auto exists = [&root](const std::string& path) { return ExistsUnder(root, path); };

    // Every source file of the tree, and the private headers of every README.
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> kept;  // header: README, readers
    std::vector<fs::path> files;
    // Begins at the root itself, so sources and a README lying directly there are taken in as
    // well.
    std::vector<fs::path> pending = {root};
    while (!pending.empty()) {
        const fs::path folder = pending.back();
        pending.pop_back();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_directory()) {
                if (!SkippedEverywhere(entry.path(), root)) pending.push_back(entry.path());
            } else if (IsSource(entry.path())) {
                files.push_back(entry.path());
            } else if (entry.path().filename() == "README.md") {
                const std::string readme = Relative(entry.path(), root);
                PrivateHeaders rules = ReadPrivateHeaders(ReadFile(entry.path()), exists);
                for (const std::string& problem : rules.problems) found.insert(readme + ": " + problem);
                const std::string own = Relative(folder, root);
                // The README's own folder may always read its private headers without naming
                // itself. For a README in the root this is left out, so its headers are open to
                // the named readers alone.
                if (!own.empty() && own != ".") rules.readers.push_back(own);
                for (const std::string& header : rules.headers) kept[header] = {readme, rules.readers};
            }
        }
    }
    // With nothing kept private, no source file has to be opened.
    if (kept.empty()) return {found.begin(), found.end()};

    // Quoted includes only. The pattern contains a bracket followed by a quote, which would end a
    // plain raw string early, hence the "re" delimiter.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const fs::path& file : files) {
        const std::string name = Relative(file, root);
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[1];
            std::string target;
            if (exists(header))
                target = fs::path(header).lexically_normal().generic_string();
            else if (fs::exists(file.parent_path() / header))
                target = Relative((file.parent_path() / header).lexically_normal(), root);
            // An include that could not be found leaves `target` empty, which matches no entry, so
            // it is passed over here.
            const auto rule = kept.find(target);
            if (rule == kept.end()) continue;
            const std::vector<std::string>& readers = rule->second.second;
            // The including file's own path is tested, so a reader may be a folder or one single
            // file.
            const bool allowed = std::any_of(readers.begin(), readers.end(),
                                             [&name](const std::string& r) { return IsUnder(name, r); });
            if (!allowed)
                found.insert(name + " includes " + target + ", which " + rule->second.first +
                             " keeps private to its readers");
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace architecture
