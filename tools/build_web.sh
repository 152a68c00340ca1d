#!/usr/bin/env bash
# Builds the web edition into build/web (or the folder given): a static
# folder of index.html, the page's scripts and style, gridvane.js,
# gridvane.wasm and gridvane.data, the app manifest and its icon, and the
# service worker (sw.js) that keeps them all, to be served by any static web host.
# Incremental: a second run with nothing changed builds nothing. It needs
# Debian's emscripten (and node-acorn); nothing is downloaded.
#   tools/build_web.sh [SITE_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(realpath -m "${1:-$root/build/web}")"
# Two builds can run side by side in build folders of their own.
host_build="${GRIDVANE_WEB_HOST_BUILD:-$root/build/web-host}"
web_build="${GRIDVANE_WEB_BUILD:-$root/build/web-cmake}"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8

# emscripten's own tools look for acorn among node's modules; Debian keeps
# node-acorn in its own folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Configures a build only once (later builds re-run CMake when they need
# to), showing CMake's output only when it fails.
configure() {
  local build="$1" out
  shift
  [ -f "$build/CMakeCache.txt" ] && return 0
  if ! out="$("$@" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF \
    -DGRIDVANE_TERMINAL=OFF 2>&1)"; then
    printf '%s\n' "$out" >&2
    rm -f "$build/CMakeCache.txt"  # configured afresh next time
    echo "build_web: configuring $build failed" >&2
    exit 1
  fi
}

# Builds a target, showing the compiler's output only for a warning or a failure.
build() {
  local out
  if ! out="$(cmake --build "$1" --target "$2" -j "$jobs" 2>&1)"; then
    printf '%s\n' "$out" >&2
    echo "build_web: the build of $2 failed" >&2
    exit 1
  fi
  printf '%s\n' "$out" | grep -i -A3 "warning" >&2 || true
}

# The glyph table is made by a tool that runs here, so it is built for this machine first.
configure "$host_build" cmake
build "$host_build" make_glyphs
make_glyphs="$host_build/make_glyphs"

configure "$web_build" emcmake cmake -DGRIDVANE_HOST_MAKE_GLYPHS="$make_glyphs" \
  -DGRIDVANE_WEB_SITE="$site"
if [ "$(sed -n 's/^GRIDVANE_WEB_SITE:PATH=//p' "$web_build/CMakeCache.txt")" != "$site" ]; then
  cmake -S "$root" -B "$web_build" -DGRIDVANE_WEB_SITE="$site" >/dev/null
fi
build "$web_build" gridvane_site
echo "The web edition is in $site"
