#!/usr/bin/env bash
# Builds Gridvane and starts it. The program makes and fills the player's game
# folder itself; every argument goes to it (for example --window or --here).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"

# Whether $1 is an IPv4 address in dotted decimal (no leading zeros).
is_ipv4() {
  local octet='(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])'
  [[ "$1" =~ ^($octet\.){3}$octet$ ]]
}

# Whether $1 is an IPv6 address as written (no zone): eight groups, or fewer
# around one "::", the last two of them perhaps a dotted IPv4 address.
is_ipv6() {
  local text="$1" group='[0-9A-Fa-f]{1,4}' head tail colons
  if [[ "$text" == *.* ]]; then
    [[ "$text" == *:* ]] && is_ipv4 "${text##*:}" || return 1
    text="${text%:*}:0:0"
  fi
  if [[ "$text" != *::* ]]; then
    [[ "$text" =~ ^$group(:$group){7}$ ]]
    return
  fi
  head="${text%%::*}" tail="${text#*::}"
  [[ "$head" =~ ^($group(:$group)*)?$ && "$tail" =~ ^($group(:$group)*)?$ ]] || return 1
  colons="${head//[^:]/}${tail//[^:]/}"
  # Each side has one group more than colons, if any; "::" stands for one or more.
  ((${#colons} + (${#head} > 0) + (${#tail} > 0) <= 7))
}

# ./play.sh --web [PORT] [--listen ADDRESS]: the web edition built into
# build/web and served on 127.0.0.1, or at ADDRESS (0.0.0.0 or :: for all).
if [ "${1:-}" = "--web" ]; then
  shift
  port=8080 address=127.0.0.1 have_port=
  while [ $# -gt 0 ]; do
    if [ "$1" = "--listen" ] && [ $# -ge 2 ]; then
      address="$2"
      shift 2
    elif [ -z "$have_port" ] && [ "$1" != "--listen" ]; then
      port="$1" have_port=1
      shift
    else
      echo "play.sh: usage: ./play.sh --web [PORT] [--listen ADDRESS]" >&2
      exit 2
    fi
  done
  # Told before the build rather than after it.
  if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || ((10#$port > 65535)); then
    echo "play.sh: a port is a whole number from 1 to 65535 (0: any free one), not \"$port\"" >&2
    exit 2
  fi
  if ! is_ipv4 "$address" && ! is_ipv6 "$address"; then
    echo "play.sh: an address to listen on is an IPv4 or IPv6 address" \
      "(0.0.0.0 or :: for all), not \"$address\"" >&2
    exit 2
  fi
  ensure_packages "${GAME_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
  echo "Building the web edition ..."
  "$root/tools/build_web.sh" >/dev/null
  exec "$root/tools/serve_web.sh" "$port" "$root/build/web" "$address"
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
