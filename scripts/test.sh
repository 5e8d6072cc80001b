#!/usr/bin/env bash
# Builds Quorvane natively and for 32-bit Windows, and runs every test: the unit
# tests on both builds (quorvane.exe's under Wine), and the end-to-end tests of the
# real program on both.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
need native win32 tests

cmake --preset win32 >/dev/null
cmake --build --preset win32
cmake --preset native >/dev/null
cmake --build --preset native

ctest --preset win32
ctest --preset native
