#!/usr/bin/env bash
# Builds the whole suite with the address and undefined-behaviour sanitizers in
# build-sanitize/ (the first report stops the program: nothing recovers) and runs every
# test there, the end-to-end ones with the sanitized game.
#   tools/sanitize.sh                 g++
#   CXX=clang++ tools/sanitize.sh     Clang
#   VOLLEY_JOBS=N tools/sanitize.sh   build and test jobs (2 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VOLLEY_JOBS:-2}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# g++'s dynamic-type check (vptr) misreads calls through member pointers inside test
# bodies as calls on an object of the wrong type; every other check is on.
flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="${CXX:-g++}" \
    "${launcher[@]}" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j"$jobs"
# Leaks are not looked for: the windowing and font libraries keep theirs until exit.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize -j"$jobs" --output-on-failure
