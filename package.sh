#!/usr/bin/env bash
# Builds the Debian package of Gridvane (CPack's DEB generator) in build/package
# and prints the package's path as its last line.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"
# dpkg-dev computes the package's dependencies; librsvg2-bin draws the icons.
ensure_packages "${GAME_PACKAGES[@]}" dpkg-dev file librsvg2-bin

build="$root/build/package"
# Debian's own hardening flags for a program it ships.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
log="$build/package.log"
mkdir -p "$build"
echo "Building the package in $build ..." >&2
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF &&
       cmake --build "$build" -j "$(nproc)" &&
       (cd "$build" && cpack -G DEB); } >"$log" 2>&1; then
  cat "$log" >&2
  echo "package.sh: the package could not be built (the output above says why)" >&2
  exit 1
fi
deb="$(ls -t "$build"/gridvane_*_"$(dpkg --print-architecture)".deb | head -n 1)"
printf '%s\n' "$deb"
