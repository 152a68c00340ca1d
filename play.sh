#!/usr/bin/env bash
# Builds Gridvane and starts it. The program makes and fills the player's game
# folder itself; every argument goes to it (for example --window or --here).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"

# ./play.sh --web [PORT]: the web edition built into build/web and served on 127.0.0.1.
if [ "${1:-}" = "--web" ]; then
  port="${2:-8080}"
  # Told before the build rather than after it.
  if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || ((10#$port > 65535)); then
    echo "play.sh: a port is a whole number from 1 to 65535 (0: any free one), not \"$port\"" >&2
    exit 2
  fi
  ensure_packages "${GAME_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
  echo "Building the web edition ..."
  "$root/tools/build_web.sh" >/dev/null
  exec "$root/tools/serve_web.sh" "$port"
fi

ensure_packages "${GAME_PACKAGES[@]}"

# Build quietly: one line to say what is happening, the compiler's output only
# when the build fails.
build="$root/build/play"
log="$(mktemp "${TMPDIR:-/tmp}/gridvane-build.XXXXXX")"
trap 'rm -f "$log"' EXIT
echo "Building Gridvane in build/play (the first build takes a minute) ..."
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRIDVANE_TESTS=OFF &&
       cmake --build "$build" --target gridvane -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "play.sh: the build failed (the output above says why)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build/gridvane" "$@"
