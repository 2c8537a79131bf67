#!/usr/bin/env bash
# Sets the machine up, builds, and then plays the game or runs the tests.
#   tools/dev.sh play [volley options...]   build (GCC tree) and play
#   tools/dev.sh test                       every check CI runs, the steps below in order
#   tools/dev.sh step NAME...               some steps alone, e.g. `tools/dev.sh step format`
#   tools/dev.sh web                        build the browser build and serve it on 127.0.0.1
#
# Each check is one function step_NAME, run in the order of ci_steps. To add a check,
# write its function and add its name to ci_steps; it runs after the earlier steps.
#
# Settings (environment):
#   VOLLEY_JOBS=N    build and test jobs (default: the number of cores)
#   VOLLEY_CCACHE=1  build through ccache (CI does, with its cache outside the clone)
#   VOLLEY_BUILD_TYPE=T  the GCC tree's build type (RelWithDebInfo; CI takes Release, whose
#                    lack of debug information builds a third faster on a small machine)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ clang clang-format pkg-config make ccache libbox2d-dev nlohmann-json3-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libfontconfig-dev
          libnotify-dev libclang-rt-14-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-wqy-microhei)

# The browser build (tools/web/): Emscripten and its tools, Chromium for its tests, the
# font subsetter, and what building the libraries from their Debian sources takes.
web_packages=(emscripten binaryen wabt chromium python3-fonttools tcl dpkg-dev libfreetype-dev)

ci_steps=(build_gcc test_gcc build_clang sanitized format shuffled fuzz killtest web web_test)

jobs="${VOLLEY_JOBS:-$(nproc)}"

# Unit test binaries that still fail when their tests run shuffled and repeated; the
# shuffled step leaves them out. Give each one a comment saying why, and take it out of
# the list as soon as it passes. Empty today.
shuffle_skip=()

# install_packages [PACKAGE...]: the given packages (default: the native build's).
install_packages() {
    local wanted=("$@") missing=()
    [ ${#wanted[@]} -gt 0 ] || wanted=("${packages[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# configure DIR [cmake options...]: one build tree, of VOLLEY_BUILD_TYPE (RelWithDebInfo)
# unless the options name another build type.
configure() {
    local dir="$1"
    shift
    local launcher=()
    if [ "${VOLLEY_CCACHE:-0}" = 1 ] && command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${VOLLEY_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@" >/dev/null
}

# The game as a player builds it. The tree keeps whatever the last run chose for
# warnings (off in a fresh tree), so playing after testing rebuilds nothing.
build_to_play() {
    configure build
    cmake --build build -j"$jobs"
}

# The tests' tree: assertions stay on whatever its build type (CI builds it as Release).
step_build_gcc() {
    CXX=g++ configure build -DVOLLEY_WARNINGS_AS_ERRORS=ON -DVOLLEY_ASSERTS_ALWAYS=ON
    cmake --build build -j"$jobs"
}

step_test_gcc() {
    ctest --test-dir build --output-on-failure -j"$jobs"
}

# The second compiler (the phone builds use Clang) with warnings as errors, with the
# address and undefined-behaviour sanitizers and with the fuzzer's coverage: the sanitized
# step runs this tree's tests and the fuzz step its fuzz targets, so the game's own
# sources are built once for all three. Lightly optimised (-O1, line tables only) and
# without the benchmarks. The first report stops the program.
sanitizer_flags="-O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
sanitizer_flags+=" -fno-omit-frame-pointer"
step_build_clang() {
    CXX=clang++ configure build-clang -DCMAKE_BUILD_TYPE=ClangSanitize -DVOLLEY_FUZZ=ON \
        -DVOLLEY_WARNINGS_AS_ERRORS=ON -DVOLLEY_BENCHES=OFF -DCMAKE_CXX_FLAGS="$sanitizer_flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
    cmake --build build-clang -j"$jobs"
}

# Every test of the Clang tree under the sanitizers, the end-to-end ones with the
# sanitized game. Leaks are not looked for: the windowing and font libraries keep theirs
# until exit.
step_sanitized() {
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        ctest --test-dir build-clang --output-on-failure -j"$jobs"
}

# Every C++ file in the repository as .clang-format lays it out.
step_format() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

# The unit test binaries of the GCC tree (not the end-to-end one) with their tests in a
# random order, three times over: a test that leans on another's leftovers fails here.
step_shuffled() {
    local binaries=() failed=() name
    while IFS= read -r binary; do
        name="$(basename "$binary")"
        [ "$name" = test_e2e ] && continue
        [[ " ${shuffle_skip[*]} " == *" $name "* ]] && continue
        binaries+=("$binary")
    done < <(find build -type f -perm -u+x -name 'test_*' -not -path '*/CMakeFiles/*' | sort)
    [ ${#binaries[@]} -gt 0 ] || { echo "no unit test binaries in build/" >&2; return 1; }
    local logs
    logs="$(mktemp -d)"
    # The binaries run side by side; each one's tests run in turn, shuffled.
    printf '%s\n' "${binaries[@]}" | xargs -P "$jobs" -I{} sh -c \
        'cd "$(dirname "$1")" && "./$(basename "$1")" --gtest_shuffle --gtest_repeat=3 --gtest_brief=1 \
            >"$2/$(basename "$1").log" 2>&1 || echo "$1" >>"$2/failed"' \
        _ {} "$logs"
    if [ -s "$logs/failed" ]; then
        while IFS= read -r binary; do
            failed+=("$binary")
            echo "---- $binary --gtest_shuffle --gtest_repeat=3" >&2
            tail -n 60 "$logs/$(basename "$binary").log" >&2
        done <"$logs/failed"
    fi
    rm -rf "$logs"
    if [ ${#failed[@]} -gt 0 ]; then
        echo "shuffled runs failed: ${failed[*]}" >&2
        return 1
    fi
    echo "shuffled runs passed: ${#binaries[@]} binaries, left out: ${shuffle_skip[*]:-none}"
}

# Every fuzz target of fuzz/ for a short fixed number of runs, from the sanitized Clang
# tree (build_clang built them). Long runs: fuzz/README.md.
step_fuzz() {
    VOLLEY_JOBS="$jobs" VOLLEY_FUZZ_TREE=build-clang bash tools/fuzz.sh 4000
}

# A short round of the kill test on the GCC tree: the game killed before every sixth
# write of level 1, of a scripted game with props, a pause and quit, and of a withdrawal
# (counting the preferences' writes, then every file's), and at 20 random instants; every
# store must come back whole, with no progress lost, no torn save resumed, and the balance
# plus what was paid out equal to the credits.
step_killtest() {
    python3 tools/killtest/killtest.py --build build --levels 1 --scripts play,withdrawal --every 6 \
        --writes both --random 20
}

# The browser build into build-web/page/ (tools/web/build.sh): its libraries come from
# Debian's source packages, built once per machine into ~/.cache/volley-web.
step_web() {
    VOLLEY_JOBS="$jobs" bash tools/web/build.sh
}

# The browser build's tests: the program under node against the native one (the GCC
# tree), then the page in headless Chromium (tests/web/).
step_web_test() {
    VOLLEY_JOBS="$jobs" bash tools/web/test.sh build
}

run_steps() {
    local step started
    for step in "$@"; do
        declare -F "step_$step" >/dev/null || { echo "no step '$step' (steps: ${ci_steps[*]})" >&2; return 2; }
        started=$SECONDS
        echo "==== $step"
        "step_$step"
        echo "==== $step: $((SECONDS - started)) s"
    done
}

mode="${1:-play}"
shift || true
case "$mode" in
    play)
        install_packages
        build_to_play
        exec ./build/shell/volley "$@"
        ;;
    test)
        install_packages
        install_packages "${web_packages[@]}"
        run_steps "${ci_steps[@]}"
        ;;
    step)
        install_packages
        [[ " $* " == *" web"* ]] && install_packages "${web_packages[@]}"
        run_steps "$@"
        ;;
    web)
        install_packages
        install_packages "${web_packages[@]}"
        run_steps web
        exec python3 tools/web/serve.py build-web/page --port "${VOLLEY_WEB_PORT:-8080}"
        ;;
    *)
        echo "usage: tools/dev.sh play [volley options...] | test | step NAME... | web" >&2
        exit 2
        ;;
esac
