#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60) on a working copy of its seed corpus.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: config users template history
# The longest input of each target: config.cfg files up to 64 KB; users.dat files and
# templates up to 16 KB, room for 28 user records, and twice the largest real ANSI
# screen among Debian's ansilove examples (9 KB); history.dat files up to 16 KB, room for
# some 270 users followed in one period kind.
# An input that makes a target fail is written to build/fuzz/TARGET/; copy it into
# fuzz/regressions/TARGET/ so that the tests run it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
need native tests
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config users template history)

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target "${targets[@]/%/_fuzzer}" >/dev/null
status=0
for target in "${targets[@]}"; do
  work="$PWD/build/fuzz/$target"
  mkdir -p "$work/corpus"
  cp -n fuzz/corpus/"$target"/* "$work/corpus/" 2>/dev/null || true
  echo "== $target: $seconds s"
  case "$target" in config) max_len=65536 ;; *) max_len=16384 ;; esac
  if ! "build/sanitize/${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" \
      "$PWD/fuzz/corpus/$target" 2>"$work/log"; then
    status=1
    echo "$target found a fault: see $work/log and the crash-* file beside it"
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" \
    "$work/log" || true
done
exit $status
