#!/usr/bin/env bash
# Builds Gridvane and starts it in the player's game folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"
ensure_packages "${GAME_PACKAGES[@]}"

build="$root/build/play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target gridvane -j "$(nproc)" >/dev/null

# The game folder gets every shipped file that is missing there.
game_dir="$("$root/tools/prepare_game_folder.sh")"
cd "$game_dir"
exec "$build/gridvane"
