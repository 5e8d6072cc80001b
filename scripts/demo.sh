#!/usr/bin/env bash
# Builds quorvane and runs it on the bundled demo board, then shows its screens: the two
# stock ones and the bulletins that its config.cfg adds: the board at a glance, this
# month's leaders and last month's winners.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
need native

cmake --preset native >/dev/null
cmake --build --preset native --target quorvane make_users

# The demo runs on a copy, so the repository stays as it is. It runs twice: on the
# users as they were at the start of the month, which starts history.dat, then on the
# users as they are, so that this month's lists show what each did in between.
rm -rf build/demo && mkdir -p build/demo && cp -r demo/. build/demo/
mkdir -p build/demo/board/data build/demo/board/text
build/native/make_users build/demo/board/users-earlier.csv build/demo/board/data/users.dat
(cd build/demo && ../native/quorvane)
build/native/make_users build/demo/board/users.csv build/demo/board/data/users.dat
(cd build/demo && ../native/quorvane)

for screen in topstat1 topstat2 topall topmonth toplast; do
  echo
  echo "== board/text/$screen.ans =="
  iconv -f CP437 -t UTF-8 "build/demo/board/text/$screen.ans" | sed 's/\x1b\[2J//'
  if command -v ansilove >/dev/null 2>&1; then
    ansilove -q -o "build/demo/$screen.png" "build/demo/board/text/$screen.ans" >/dev/null 2>&1 || true
  fi
done
# The ASCII twins, for callers without ANSI.
for screen in topstat1 topstat2 topall topmonth toplast; do
  echo
  echo "== board/text/$screen.asc =="
  tr -d '\r' < "build/demo/board/text/$screen.asc"
done
echo
echo "The screens are in build/demo/board/text/; PNG pictures, where ansilove is installed, in build/demo/."
