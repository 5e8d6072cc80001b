#!/usr/bin/env bash
# Makes the Wine prefix the tests run in, with a wineserver that stays up until the
# tests are done (`wine_prefix.sh stop`). Left to itself, the server ends the moment
# its last program does, and a program started in that moment fails with "wine client
# error: recvmsg: Connection reset by peer" before it runs a line of its own.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
mkdir -p "$WINEPREFIX"
# Any server still up in the prefix is ended first; for `stop`, that is all.
wineserver -k 2>/dev/null || true
wineserver -w
[ "${1:-}" = stop ] && exit 0
# Wine's daemons must not hold the test's output open, or ctest waits for them.
log="$WINEPREFIX.log"
wineserver -p </dev/null >/dev/null 2>&1
if ! wineboot -i </dev/null >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
