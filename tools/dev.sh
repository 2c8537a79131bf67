#!/usr/bin/env bash
# Sets the machine up, builds, and then plays the game or runs the tests.
#   tools/dev.sh play [volley options...]
#   tools/dev.sh test
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ pkg-config make libbox2d-dev nlohmann-json3-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-wqy-microhei)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)"
}

mode="${1:-play}"
shift || true
install_packages
build
case "$mode" in
    play) exec ./build/shell/volley "$@" ;;
    test) ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" ;;
    *) echo "usage: tools/dev.sh play|test" >&2; exit 2 ;;
esac
