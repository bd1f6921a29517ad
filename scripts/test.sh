#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the same
# tests under the address and undefined-behaviour sanitizers, the runs over
# estates under the thread sanitizer, a short run
# of every fuzz target, and the end-to-end tests of Quorvik.exe under Wine
# on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

for preset in native native-sanitize; do
  echo "== $preset: build and unit tests"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== native-tsan: the runs over estates, counted on many threads, under the thread sanitizer"
cmake --preset native-tsan >/dev/null
cmake --build --preset native-tsan -j "$jobs"
ctest --preset native-tsan -j "$jobs"

echo "== fuzz: every fuzz target for a fixed number of runs"
bash scripts/fuzz.sh --smoke

echo "== mingw: Windows build and end-to-end tests under Wine"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
export QUORVIK_NATIVE_REPORT=$PWD/build/native/quorvik-report
ctest --test-dir build/mingw --output-on-failure
