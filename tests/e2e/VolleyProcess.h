#pragma once
// Runs the real game binary headless, the way a player's bug report or CI would, and
// collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct Run {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("volley-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Arguments are passed through a shell: keep them to plain words and paths of our own.
// `--verbose` puts the debug lines on standard error too, where the tests look for them;
// VolleyPlain runs without it, as a player would.
inline Run VolleyPlain(const std::filesystem::path& dir, const std::string& args,
                       const std::string& script = "") {
    std::string command =
        std::string(VOLLEY_BINARY_DIR) + "/shell/volley --headless --data-dir '" + dir.string() + "' " + args;
    if (!script.empty()) {
        std::ofstream(dir / "script.txt") << script;
        command += " --script '" + (dir / "script.txt").string() + "'";
    }
    command += " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    Run run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(dir / "out.txt");
    run.err = ReadAll(dir / "err.txt");
    return run;
}

inline Run Volley(const std::filesystem::path& dir, const std::string& args, const std::string& script = "") {
    return VolleyPlain(dir, "--verbose " + args, script);
}

// The JSON lines among what the game printed, in order (snapshots, `show` answers).
inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(parsed);
    }
    return lines;
}

// A run's JSON lines split in two: `show` answers (with "path") and the snapshots that
// hold the section named (e.g. "play").
struct Lines {
    std::vector<nlohmann::json> snaps;
    std::vector<nlohmann::json> shows;
};
inline Lines SplitLines(const std::string& text, const std::string& snapshotSection) {
    Lines lines;
    for (nlohmann::json& line : JsonLines(text)) {
        if (line.contains("path"))
            lines.shows.push_back(std::move(line));
        else if (line.contains(snapshotSection))
            lines.snaps.push_back(std::move(line));
    }
    return lines;
}

}  // namespace e2e
