#!/usr/bin/env bash
# Builds Quorvane natively and for 32-bit Windows, and runs every test: the unit
# tests on both builds (the Windows ones under Wine), the end-to-end tests of the real
# program on both (the shipped exes under Wine), the release archives, and the
# sanitizer build with its fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
need native win32 tests

# The release archives, built from fresh build folders, are tested as sysops get them.
cmake --workflow --preset release-win32 --fresh >/dev/null
cmake --workflow --preset release-linux --fresh >/dev/null

cmake --preset win32 >/dev/null
cmake --build --preset win32
cmake --preset win32-unit >/dev/null
cmake --build --preset win32-unit
cmake --preset native >/dev/null
cmake --build --preset native

ctest --preset win32
ctest --preset win32-unit
ctest --preset native

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# every fuzz target's corpus and regressions, then a short run of each fuzzer.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
bash scripts/fuzz.sh "${QUORVANE_FUZZ_SECONDS:-20}"
