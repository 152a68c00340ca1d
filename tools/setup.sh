# Shared set-up of the two README commands: installs the Debian packages the
# game and its tests need, when they are missing. Sourced, not run.

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs every named package that is not installed yet.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y --no-install-recommends "${missing[@]}" ||
    { as_root apt-get update && as_root apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# Installs the packages that exist in this machine's package lists and skips
# the rest (an optional tool that one distribution names differently).
ensure_optional_packages() {
  local pkg
  for pkg in "$@"; do
    if apt-cache show "$pkg" >/dev/null 2>&1; then ensure_packages "$pkg" || true; fi
  done
}

GAME_PACKAGES=(g++ cmake make pkg-config libncurses-dev libsdl2-dev unifont)
# tmux and python3 drive the end-to-end tests (python3-pyte replays frames), Xvfb, xdotool and imagemagick the
# window's; clang builds the fuzzers.
TEST_PACKAGES=(libgtest-dev tmux python3 clang python3-pyte xvfb xdotool imagemagick)
# The package test: dpkg-dev and file make the package, librsvg2-bin its icons;
# lintian, desktop-file-utils and man-db check it.
TEST_PACKAGES+=(dpkg-dev file librsvg2-bin lintian desktop-file-utils man-db)
# The format check: one pinned clang-format, as versions format differently.
TEST_PACKAGES+=(clang-format-14)
# The web edition: emscripten builds it (its tools need Debian's acorn), node serves it.
WEB_PACKAGES=(emscripten node-acorn nodejs)
# Its browser tests drive Chromium with an npm package; npm comes with some
# builds of nodejs, and Debian's own npm conflicts with those.
TEST_PACKAGES+=("${WEB_PACKAGES[@]}" chromium)
command -v npm >/dev/null 2>&1 || TEST_PACKAGES+=(npm)
