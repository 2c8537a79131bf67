// How long the game takes to start: from starting the process to the first frame in
// which the play scene accepts a shot (the board is set up and the turn is open), headless,
// with a fresh data folder each time. The game binary runs a script that prints a state
// snapshot every frame; the clock stops at the first snapshot of the play scene whose
// controller has the turn open. Reported as the median of several starts. VOLLEY_BINARY
// names another build of the game to time instead (an older one, to compare). The label
// says whether the program has its baked art beside it (volley.atlas, which the build
// writes) or paints the art at start.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Binary() {
    const char* other = std::getenv("VOLLEY_BINARY");
    return other ? other : std::string(VOLLEY_BINARY_DIR) + "/shell/volley";
}

// Seconds to the first playable frame; negative when the game never got there.
double StartOnce(const std::filesystem::path& script) {
    std::string pattern = (std::filesystem::temp_directory_path() / "volley-boot-XXXXXX").string();
    const char* dir = ::mkdtemp(pattern.data());
    if (!dir) return -1;
    const std::string binary = Binary();
    const std::string command =
        binary + " --headless --data-dir " + dir + " --script " + script.string() + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = -1;
    if (pipe) {
        char* line = nullptr;
        size_t capacity = 0;
        while (::getline(&line, &capacity, pipe) > 0) {
            const std::string_view text(line);
            if (seconds < 0 && text.find("\"scene\":1") != std::string_view::npos &&
                text.find("\"endTurn\":true") != std::string_view::npos)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        ::free(line);
        ::pclose(pipe);
    }
    std::filesystem::remove_all(dir);
    return seconds;
}

void BM_BootToFirstPlayableFrame(benchmark::State& state) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("volley-boot-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (int i = 0; i < 120; ++i) out << "snapshot\nwait 1\n";
        out << "quit\n";
    }
    for (auto _ : state) {
        const double seconds = StartOnce(script);
        if (seconds < 0) {
            state.SkipWithError("the play scene never accepted a shot");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove(script);
    const bool baked =
        std::filesystem::exists(std::filesystem::path(Binary()).parent_path() / "volley.atlas");
    state.SetLabel(baked ? "baked art" : "art painted at start");
}

}  // namespace

BENCHMARK(BM_BootToFirstPlayableFrame)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
