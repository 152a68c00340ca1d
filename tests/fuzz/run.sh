#!/usr/bin/env bash
# Builds the fuzz targets with clang into the folder given (default
# build-fuzz in the source tree) and runs each for a short fixed time on a
# copy of its seed corpus. Fails on any crash, hang, leak or broken check;
# the input that caused it is kept in <folder>/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "run.sh: clang++ is needed for the fuzz targets" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DGRIDVANE_FUZZ=ON -DGRIDVANE_TESTS=OFF -DGRIDVANE_TERMINAL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_text_file fuzz_team_file fuzz_screen_images \
  fuzz_game_log

mkdir -p "$build/findings"
work="$(mktemp -d /tmp/gridvane-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
for target in text_file team_file screen_images game_log; do
  # A whole game's log is some 15 to 25 KB; the other inputs are small.
  max_len=16384
  [ "$target" = game_log ] && max_len=32768
  echo "== fuzz_$target for ${seconds}s"
  cp -r "$root/tests/fuzz/corpus/$target" "$work/$target"
  if ! ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work/$target" \
    >"$build/findings/$target.log" 2>&1; then
    tail -n 60 "$build/findings/$target.log"
    echo "fuzz_$target failed; the log and the input are in $build/findings/" >&2
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ *DONE)" \
      "$build/findings/$target.log" || true
  fi
done
exit $status
