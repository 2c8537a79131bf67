// How long the game takes to start: from starting the process to the first frame in
// which the play scene accepts a shot (the board is set up and the turn is open),
// headless, once with a fresh data folder and once with the folder a previous start left,
// next to the whole run of `volley --help` (a bare start of the same program: loading
// and linking its libraries, reading its command line). The game binary runs a script
// that prints a state snapshot every frame; the clock stops at the first snapshot of the
// play scene whose controller has the turn open. The three are timed in turn, round after
// round, and reported as medians and as multiples of the --help median. VOLLEY_BINARY
// names another build of the game to time instead (an older one, to compare); the
// first argument is the number of rounds (default 21). Also says whether the program has
// its baked art beside it (volley.atlas, which the build writes) or paints it at start.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Binary() {
    const char* other = std::getenv("VOLLEY_BINARY");
    return other ? other : std::string(VOLLEY_BINARY_DIR) + "/shell/volley";
}

// Seconds to the first playable frame (or to the end, with no script); negative when
// the game never got there.
double Run(const std::string& arguments, bool untilPlayable) {
    const std::string command = Binary() + " " + arguments + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = -1;
    if (pipe) {
        char* line = nullptr;
        size_t capacity = 0;
        while (::getline(&line, &capacity, pipe) > 0) {
            const std::string_view text(line);
            if (untilPlayable && seconds < 0 && text.find("\"scene\":1") != std::string_view::npos &&
                text.find("\"endTurn\":true") != std::string_view::npos)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        ::free(line);
        const int status = ::pclose(pipe);
        if (!untilPlayable && status == 0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "volley-boot-XXXXXX").string();
    const char* dir = ::mkdtemp(pattern.data());
    return dir ? dir : "";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("volley-boot-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (int i = 0; i < 120; ++i) out << "snapshot\nwait 1\n";
        out << "quit\n";
    }
    const std::string play = " --headless --script " + script.string();
    const std::string kept = MakeFolder();
    if (kept.empty() || Run("--data-dir " + kept + play, true) < 0) {
        std::fprintf(stderr, "the play scene never accepted a shot\n");
        return 1;
    }
    std::vector<double> help, existing, fresh;
    for (int i = 0; i < rounds; ++i) {
        help.push_back(Run("--help >/dev/null", false));
        existing.push_back(Run("--data-dir " + kept + play, true));
        const std::string dir = MakeFolder();
        fresh.push_back(Run("--data-dir " + dir + play, true));
        std::filesystem::remove_all(dir);
        if (help.back() < 0 || existing.back() < 0 || fresh.back() < 0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
    }
    std::filesystem::remove_all(kept);
    std::filesystem::remove(script);
    const bool baked =
        std::filesystem::exists(std::filesystem::path(Binary()).parent_path() / "volley.atlas");
    const double h = Median(help), e = Median(existing), f = Median(fresh);
    std::printf("%s, %s, medians of %d rounds\n", Binary().c_str(),
                baked ? "baked art" : "art painted at start", rounds);
    std::printf("volley --help                     %7.2f ms\n", h * 1e3);
    std::printf("boot, existing data folder        %7.2f ms  %5.2fx --help\n", e * 1e3, e / h);
    std::printf("boot, fresh data folder           %7.2f ms  %5.2fx --help\n", f * 1e3, f / h);
    return 0;
}
