#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, FreeType, SDL2_ttf, SDL2_mixer,
# SDL2_image, Box2D, SQLite) from Debian's source packages with Emscripten, into a cache
# outside the clone, and prints the install prefix on its last line.
#
# The cache is keyed by the source package versions and Emscripten's version, so a machine
# builds them once; a new version of any of them builds a new prefix beside the old one.
#   VOLLEY_WEB_CACHE=DIR   the cache (default ~/.cache/volley-web)
#   VOLLEY_JOBS=N          build jobs
#
# The sources come through apt-get source with a private apt configuration whose deb-src
# lines are made, at run time, from the machine's own configured package sources: the
# repository names no package host.
set -euo pipefail

cache="${VOLLEY_WEB_CACHE:-$HOME/.cache/volley-web}"
jobs="${VOLLEY_JOBS:-$(nproc)}"

# Binary packages whose source packages we build, at the versions installed here (the
# native build uses the same), and the header-only libraries copied as they are.
dev_packages=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
              libbox2d-dev libsqlite3-dev)
header_packages=(nlohmann-json3-dev libcli11-dev)

source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

key_text="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
for p in "${dev_packages[@]}" "${header_packages[@]}"; do key_text+=" $(source_of "$p")"; done
# The recipe below is part of the key too: a change to it builds again.
key_text+=" recipe=$(sha256sum "$0" | cut -c1-12)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache/$key/prefix"

if [ -f "$cache/$key/done" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/$key/work"
rm -rf "$cache/$key"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
printf '%s\n' "$key_text" >"$cache/$key/versions"
echo "building the browser build's libraries into $prefix ($key_text)" >&2

# --- sources ------------------------------------------------------------------------------
apt_dir="$cache/$key/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
          -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" -qq update >&2
(cd "$work" && for p in "${dev_packages[@]}"; do apt-get "${apt_opts[@]}" -qq source "$(source_of "$p")" >&2; done)

# The unpacked tree of a source package.
tree_of() {
    local name="${1%%=*}"
    find "$work" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1
}

# emcmake_build SOURCE-DIR [cmake options...]
emcmake_build() {
    local src="$1"
    shift
    local build="$src/build-web"
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >&2
    cmake --build "$build" -j"$jobs" >&2
    cmake --install "$build" >&2
}

# --- libraries ----------------------------------------------------------------------------
emcmake_build "$(tree_of "$(source_of libsdl2-dev)")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
emcmake_build "$(tree_of "$(source_of libfreetype-dev)")" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
emcmake_build "$(tree_of "$(source_of libsdl2-ttf-dev)")" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
# Sound: the game makes its clips itself, so no decoder is needed.
emcmake_build "$(tree_of "$(source_of libsdl2-mixer-dev)")" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
# Images: PNG through the built-in readers and writer, nothing else.
emcmake_build "$(tree_of "$(source_of libsdl2-image-dev)")" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
emcmake_build "$(tree_of "$(source_of libbox2d-dev)")" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

# SQLite: its source tree makes the single-file amalgamation (with tclsh), built by hand.
sqlite_src="$(tree_of "$(source_of libsqlite3-dev)")"
if [ ! -f "$sqlite_src/sqlite3.c" ]; then
    (cd "$sqlite_src" && mkdir -p bld && cd bld && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >&2 \
        && cp sqlite3.c sqlite3.h sqlite3ext.h ..)
fi
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$sqlite_src/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite_src/sqlite3.h" "$sqlite_src/sqlite3ext.h" "$prefix/include/"

# Header-only libraries, as the native build finds them.
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"

rm -rf "$work" "$apt_dir"
touch "$cache/$key/done"
echo "$prefix"
