#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with Clang, libFuzzer and the address and undefined-
# behaviour sanitizers in build-fuzz/, then runs each target from its seed corpus for a
# fixed number of runs. Any crash, sanitizer report or failed property fails the script.
#   tools/fuzz.sh [RUNS]            runs per parser target, 20000 by default; the targets
#                                   whose input is a file run a fortieth of that
#                                   (each run writes and syncs files)
#   VOLLEY_JOBS=N tools/fuzz.sh     build jobs (2 by default)
#   VOLLEY_FUZZ_BUILD_TYPE=T        the tree's build type (RelWithDebInfo by default)
#   VOLLEY_FUZZ_TREE=DIR            runs the targets of a tree configured elsewhere with
#                                   -DVOLLEY_FUZZ=ON and the same sanitizers (CI's Clang
#                                   tree, tools/dev.sh) instead of configuring build-fuzz/
# Long runs: fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"
jobs="${VOLLEY_JOBS:-2}"
targets=(LevelTextFuzz StartBallsFuzz SavedBoardFuzz ScriptFuzz ServiceMessageFuzz JsonRecordsFuzz
         ReminderDefsFuzz RulesFuzz StateFileFuzz PrefsFileFuzz RemoteSettingsFuzz ScheduleFileFuzz
         BakedArtFuzz RulesToScreenFuzz)
file_targets=" RulesFuzz StateFileFuzz PrefsFileFuzz RemoteSettingsFuzz ScheduleFileFuzz BakedArtFuzz RulesToScreenFuzz "

tree="${VOLLEY_FUZZ_TREE:-build-fuzz}"
if [ -z "${VOLLEY_FUZZ_TREE:-}" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B build-fuzz -DVOLLEY_FUZZ=ON -DCMAKE_BUILD_TYPE="${VOLLEY_FUZZ_BUILD_TYPE:-RelWithDebInfo}" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$tree" -j"$jobs" --target fuzz_targets

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target"
    n="$runs"
    [[ "$file_targets" == *" $target "* ]] && n=$(( (runs + 39) / 40 ))
    echo "== $target: $n runs"
    # New inputs go to the scratch folder; the seeds in the repo are only read.
    "./$tree/fuzz/$target" -runs="$n" -max_len=8192 -timeout=10 -print_final_stats=0 \
        -artifact_prefix="$scratch/$target-" "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log" || {
        tail -40 "$scratch/$target.log"
        echo "$target failed; the input is kept as $tree/$target-crash" >&2
        cp "$scratch/$target-"* "$tree/" 2>/dev/null || true
        exit 1
    }
done
echo "fuzz: every target ran its runs without a finding"
