#!/usr/bin/env bash
# Builds the program, the tests and the benchmarks, and runs every test;
# then builds it all again with AddressSanitizer and UndefinedBehaviorSanitizer
# under clang, with the fuzzers, and runs every test there too, the fuzzers
# for a short time each on their seed corpora. The two builds are the
# presets of CMakePresets.json; each turns the tests on itself, whatever an
# earlier configure left in its folder, and a build that finds no test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
[ "${CI:-}" = true ] && werror=ON
jobs=$(nproc)

for preset in default sanitize; do
    cmake --preset "$preset" -DPALANCOLA_WERROR=$werror
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
