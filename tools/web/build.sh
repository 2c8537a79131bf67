#!/usr/bin/env bash
# Builds the browser build into build-web/page/: its libraries first (tools/web/deps.sh,
# cached outside the clone), then the game with Emscripten, then the page's own files.
#   VOLLEY_JOBS=N   build jobs
#   VOLLEY_CCACHE=1 compile through ccache when it is installed (CI does)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${VOLLEY_JOBS:-$(nproc)}"
# Emscripten's JavaScript tools use Debian's node modules (acorn, terser).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$(VOLLEY_JOBS="$jobs" bash tools/web/deps.sh | tail -n 1)"
# The Chinese font cut down to the game's characters: a page is downloaded at every first visit.
font=build-web/fonts/wqy-microhei-game.ttf
mkdir -p build-web/fonts
/usr/bin/python3 tools/web/font_subset.py . /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$font.new" 2>/dev/null
# Unchanged, it keeps its time, and the page is not packed again for nothing.
if cmp -s "$font.new" "$font"; then rm "$font.new"; else mv "$font.new" "$font"; fi
launcher=()
if [ "${VOLLEY_CCACHE:-0}" = 1 ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVOLLEY_WEB_PREFIX="$prefix" \
    -DVOLLEY_WEB_FONT="$PWD/$font" -DVOLLEY_WARNINGS_AS_ERRORS=ON "${launcher[@]}" >/dev/null
cmake --build build-web -j"$jobs" --target volley_page
python3 tools/web/page.py platform/web/page build-web/page
