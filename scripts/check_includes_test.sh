#!/usr/bin/env bash
# The include check's own test: the sources as they are pass it, and a copy of them with
# one include planted against the order of layers fails it, naming the file, the line
# and the two layers.
#   bash scripts/check_includes_test.sh [ROOT]     ROOT: the repository (default: this one)
set -euo pipefail
root=$(cd "${1:-"$(dirname "$0")/.."}" && pwd)
check="$root/scripts/check_includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bash "$check" "$root" >"$work/out" 2>&1 || fail "the sources fail the check: $(cat "$work/out")"

# Each case: the file that gets the include, the line it is put at, the include, and
# the words the check must give.
cases=(
  "src/users/user_record.h|5|#include \"history/history.h\"|src/users/user_record.h:5: users includes history (history/history.h), a layer above it"
  "src/base/joined.cc|3|  #  include \"check/board.h\"|src/base/joined.cc:3: base includes check (check/board.h), a layer above it"
  "src/disk/disk.h|4|#include \"testing/memory_disk.h\"|src/disk/disk.h:4: disk includes testing (testing/memory_disk.h), which only unit tests include"
  "src/settings/config.cc|2|#include \"reports/report.h\"|src/settings/config.cc:2: settings includes reports/report.h, which is no layer of src/layers.txt"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line include words <<<"$entry"
  rm -rf "$work/tree" && mkdir "$work/tree"
  cp -r "$root/src" "$work/tree/src"
  sed -i "${line}i\\${include}" "$work/tree/$file"
  status=0
  bash "$check" "$work/tree" >"$work/out" 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$file:$line: the check gave status $status, not 1"
  grep -qxF "$words" "$work/out" || fail "$file:$line: the check said: $(cat "$work/out")"
  [ "$(wc -l <"$work/out")" = 1 ] || fail "$file:$line: more than the planted include named"
done

# An include of a layer below, and a unit test's include of testing/, pass.
rm -rf "$work/tree" && mkdir "$work/tree" && cp -r "$root/src" "$work/tree/src"
sed -i '3i#include "platform/platform.h"' "$work/tree/src/history/calendar.cc"
sed -i '3i#include "testing/memory_disk.h"' "$work/tree/src/users/rankings_test.cc"
bash "$check" "$work/tree" >"$work/out" 2>&1 ||
  fail "an include that follows the order fails the check: $(cat "$work/out")"

echo "$((${#cases[@]} + 2 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
