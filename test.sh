#!/usr/bin/env bash
# Builds Gridvane and runs the whole test suite: the plain build, then the
# build under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/setup.sh"
ensure_packages "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_optional_packages libclang-rt-14-dev
jobs="$(nproc)"

run_suite() {
  local build="$1"
  shift
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1800
}

echo "== plain build"
run_suite "$root/build/test"
echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build/test-sanitize" -DGRIDVANE_SANITIZE=ON
if [ -x "$root/tests/fuzz/run.sh" ]; then
  echo "== fuzzers"
  "$root/tests/fuzz/run.sh" "$root/build/fuzz"
fi
echo "All tests passed."
