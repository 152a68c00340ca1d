#!/usr/bin/env bash
# Builds Gridvane and starts it in the player's game folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"

# ./play.sh --web [PORT]: the web edition built into build/web and served on 127.0.0.1.
if [ "${1:-}" = "--web" ]; then
  ensure_packages "${GAME_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
  echo "Building the web edition ..."
  "$root/tools/build_web.sh" >/dev/null
  exec "$root/tools/serve_web.sh" "${2:-8080}"
fi
ensure_packages "${GAME_PACKAGES[@]}"

build="$root/build/play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target gridvane -j "$(nproc)" >/dev/null

# The game folder gets every shipped file that is missing there.
game_dir="$("$root/tools/prepare_game_folder.sh")"
cd "$game_dir"
exec "$build/gridvane"
