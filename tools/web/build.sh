#!/usr/bin/env bash
# Builds the browser build into build-web/page/: its libraries first (tools/web/deps.sh,
# cached outside the clone), then the game with Emscripten, then the page's own files.
#   VOLLEY_JOBS=N   build jobs
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${VOLLEY_JOBS:-$(nproc)}"
# Emscripten's JavaScript tools use Debian's node modules (acorn, terser).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$(VOLLEY_JOBS="$jobs" bash tools/web/deps.sh | tail -n 1)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVOLLEY_WEB_PREFIX="$prefix" \
    -DVOLLEY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-web -j"$jobs" --target volley
python3 tools/web/page.py platform/web/page build-web/page
