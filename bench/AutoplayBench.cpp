// How fast the bot plays: the game binary in autoplay mode on mid-curve levels, one
// process at a time (the game runs on one thread), and the simulated seconds of play it
// gets through per wall-clock second. The wall time is the whole run as the bot reports
// it, start-up and level set-up included, so the figure is a floor. Reports, per level,
// `simPerWall` (the goal is at least 100) and the wall seconds of one run.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

struct BotRun {
    double simSeconds = 0;
    double wallSeconds = 0;
    bool ok = false;
};

BotRun PlayLevel(int level, int seed) {
    const std::string command = std::string(VOLLEY_BINARY_DIR) + "/shell/volley --headless --autoplay " +
                                std::to_string(level) + " --seed " + std::to_string(seed) + " 2>/dev/null";
    BotRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    const int status = ::pclose(pipe);
    const nlohmann::json line = nlohmann::json::parse(out, nullptr, false);
    if (status != 0 || line.is_discarded() || !line.contains("simSeconds")) return run;
    run.simSeconds = line["simSeconds"].get<double>();
    run.wallSeconds = line["wallSeconds"].get<double>();
    run.ok = run.wallSeconds > 0;
    return run;
}

void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double sim = 0;
    double wall = 0;
    int seed = 1;
    for (auto _ : state) {
        const BotRun run = PlayLevel(level, seed++);
        if (!run.ok) {
            state.SkipWithError("the bot gave no result line");
            return;
        }
        sim += run.simSeconds;
        wall += run.wallSeconds;
    }
    state.counters["simPerWall"] = sim / wall;
    state.counters["wallPerRun"] = wall / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_AutoplayLevel)->Arg(200)->Arg(250)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
