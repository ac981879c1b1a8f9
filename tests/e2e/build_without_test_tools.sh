#!/usr/bin/env bash
# The program needs none of the test tools: a fresh build of the source with
# BUILD_TESTING off and GoogleTest and Google Benchmark made unfindable must
# configure, leave the benchmarks out, build and install, and the installed
# tree must pass the checks of lib/installed.sh. The fresh build takes the
# compiler and the warning switch of the build under test.
source "$(dirname "$0")/lib/piped.sh"
source "$(dirname "$0")/lib/installed.sh"
build_dir=$(cd "$(dirname "$program")" && pwd)
source_dir=$(cd "$tests_dir/.." && pwd)
fresh=$work/build
prefix=$work/prefix

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

# Each stage in turn; a failing one shows its log and ends the test.
stage() {
    local name=$1
    shift
    if ! "$@" >"$work/$name.log" 2>&1; then
        tail -n 40 "$work/$name.log" >&2
        fail "$name failed: $*"
        echo "$failures failure(s)" >&2
        exit 1
    fi
}

stage configure cmake -S "$source_dir" -B "$fresh" \
    -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" -DPALANCOLA_WERROR="$(cached PALANCOLA_WERROR)" \
    -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
grep -qx 'PALANCOLA_BENCHMARKS:BOOL=OFF' "$fresh/CMakeCache.txt" ||
    fail "without Google Benchmark the benchmarks are not off by default"
stage build cmake --build "$fresh" -j "$(nproc)"
stage install cmake --install "$fresh" --prefix "$prefix"
check_installed_tree "$prefix" "$source_dir"

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "build without test tools: ok"
