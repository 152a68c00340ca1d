#!/usr/bin/env bash
# Prepares the game folder, ${XDG_DATA_HOME:-~/.local/share}/gridvane, and
# prints its path. The game reads its seasons and screen images from the folder
# it runs in and writes its Record there. Shipped files are copied in only when
# missing, so a player's own seasons and record are never overwritten.
# The game prepares its folder itself; this copy of that step serves the
# end-to-end tests and tools, which fill a folder of their own (with their own
# XDG_DATA_HOME) and then play in it with --here.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/gridvane"
mkdir -p "$game_dir"
# The seasons and screen images of the list of what the game ships.
while read -r kind path _; do
  case "$kind" in season | image) ;; *) continue ;; esac
  f="$root/$path"
  [ -e "$game_dir/$(basename "$f")" ] || cp "$f" "$game_dir/"
done <"$root/assets/shipped.txt"
printf '%s\n' "$game_dir"
