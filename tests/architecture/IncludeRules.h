#pragma once
// The folders' dependency lines, checked. Every source folder has a README.md with a
// line of what its code may include:
//
//   May call: `platform/core` (objects, time), `shell/services/PlayerData.h`, SQLite and
//   nlohmann-json. Anything after the first full stop is prose.
//
// The names before the first full stop, split at commas and "and", with remarks in
// parentheses dropped, are each a folder or a header of the tree (a folder allows all
// below it), or a library by the name in Libraries() below. The C++ standard library, C
// and POSIX headers are always allowed and may be named for the reader.
//
// A README governs the files of its folder and of the subfolders without a README of
// their own. Test code at the root (tests/, bench/) is not checked: it includes what it
// tests. A folder named tests inside a source folder is read with its folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace architecture {

struct Library {
    std::string name;                  // as READMEs write it: "SDL2_ttf"
    std::vector<std::string> headers;  // include paths, or their beginnings ending in '/'
};

// The libraries the tree may use, and the headers by which each is recognised.
const std::vector<Library>& Libraries();

struct MayCall {
    std::vector<std::string> paths;      // folders and headers of the tree
    std::vector<std::string> libraries;  // Library::name
    std::vector<std::string> problems;   // names that are neither, or no line at all
    bool hasLine = false;
};

// The "May call" line of a README's text; `exists` says whether a path is in the tree.
MayCall ReadMayCall(const std::string& readme, const std::function<bool(const std::string&)>& exists);

// What an angle-bracket include is: a library's name, "" for the standard library, C and
// POSIX, or "?" for a header of no library the table knows.
std::string LibraryOf(const std::string& header);

// A whole file; a path relative to root with forward slashes.
std::string ReadFile(const std::filesystem::path& path);
std::string Relative(const std::filesystem::path& path, const std::filesystem::path& root);

// Every include of the tree under `root` that its folder's README does not allow, and
// every README that cannot be read as above, one line each naming the file.
std::vector<std::string> CheckTree(const std::filesystem::path& root);

// Headers kept to their own folder. A README may say who alone includes some of its
// folder's headers:
//
//   Private to `playfield/`, `tests/playfield/` (its tests) and `fuzz/`:
//   `playfield/GameControll.h`. Anything after the first full stop is prose.
//
// The readers (folders or files; the README's own folder always is one) and the headers
// are read as the names of a "May call" line. Unlike that line, this one holds for the
// whole tree, tests, benchmarks, tools and fuzz targets included.
struct PrivateHeaders {
    std::vector<std::string> readers;
    std::vector<std::string> headers;
    std::vector<std::string> problems;
};
PrivateHeaders ReadPrivateHeaders(const std::string& readme,
                                  const std::function<bool(const std::string&)>& exists);

// Every include anywhere in the tree of a header that its README keeps private, from a
// file that is none of its readers, and every such line that cannot be read, one line each.
std::vector<std::string> CheckPrivateHeaders(const std::filesystem::path& root);

}  // namespace architecture
