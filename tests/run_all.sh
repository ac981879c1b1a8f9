#!/usr/bin/env bash
# Builds the program, the tests and the benchmarks, and runs every test;
# then builds it all again with AddressSanitizer and UndefinedBehaviorSanitizer
# under clang, with the fuzzers, and runs every test there too, the fuzzers
# for a short time each on their seed corpora.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
[ "${CI:-}" = true ] && werror=ON
jobs=$(nproc)

cmake -S . -B build -DPALANCOLA_WERROR=$werror -DPALANCOLA_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DPALANCOLA_WERROR=$werror -DPALANCOLA_SANITIZE=ON -DPALANCOLA_BENCHMARKS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
