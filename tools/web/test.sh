#!/usr/bin/env bash
# The browser build's tests, on a built build-web/page/ and a native tree:
#   1. under node, the program against the native one (tests/web/node_checks.py): boot,
#      snapshots, and the bot's games, native build for build (GCC tree, and the Clang
#      tree when it is built);
#   2. in headless Chromium, the page as a player meets it (tests/web/browser_test.js),
#      served on the loopback address; its screenshots go to build-web/screenshots/.
#   tools/web/test.sh [NATIVE-TREE]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
tree="${1:-build}"
page=build-web/page

natives=("$tree/shell/volley")
[ -x build-clang/shell/volley ] && natives+=(build-clang/shell/volley)
python3 tests/web/node_checks.py "$page" "${natives[@]}"

# The driver from npm, without the browser it would download: the system's Chromium.
if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi
address_file="$(mktemp)"
python3 tools/web/serve.py "$page" --port 0 >"$address_file" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$address_file"' EXIT
for _ in $(seq 50); do [ -s "$address_file" ] && break; sleep 0.1; done
node tests/web/browser_test.js "$(head -n 1 "$address_file")" "$tree/shell/volley" build-web/screenshots
