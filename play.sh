#!/usr/bin/env bash
# Builds Gridvane and starts it in the player's game folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"
ensure_packages "${GAME_PACKAGES[@]}"

build="$root/build/play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target gridvane -j "$(nproc)" >/dev/null

# The game reads its seasons and screen images from the folder it runs in and
# writes its Record there. Shipped files are copied in only when missing, so a
# player's own seasons and record are never overwritten.
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/gridvane"
mkdir -p "$game_dir"
for f in "$root"/assets/19*.* "$root"/assets/Left.Fld "$root"/assets/Right.Fld "$root"/assets/ScoreBd; do
  [ -e "$f" ] || continue
  [ -e "$game_dir/$(basename "$f")" ] || cp "$f" "$game_dir/"
done
cd "$game_dir"
exec "$build/gridvane"
