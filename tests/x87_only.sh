#!/usr/bin/env bash
# Every formula of the analysis on the x87 unit: no SSE or AVX arithmetic in
# single or double precision in the code of the analysis, whose NaNs would
# then depend on the compiler's choice of operand order.
#
#   bash x87_only.sh <library or object>...
#       fails, naming each instruction, when the code holds one
#   bash x87_only.sh --planted <c++ compiler> <source dir> <work dir>
#       builds one source of the analysis as the build does and once with
#       the guard of toSingle left out, and passes only when the check
#       passes the first and fails the second
set -uo pipefail

# The arithmetic instructions of SSE and AVX on scalars and vectors of
# singles and doubles, with their AVX forms (v...).
INSTRUCTIONS='v?(add|sub|mul|div|sqrt)(ss|sd|ps|pd)'

check() {
    local status=0 file found
    for file in "$@"; do
        objdump -d --no-show-raw-insn "$file" >"$work/disassembly.txt" || { echo "FAIL: cannot disassemble $file"; return 2; }
        found=$(grep -E "^\s+[0-9a-f]+:\s+${INSTRUCTIONS}\s" "$work/disassembly.txt" | awk '{ print $2 }' | sort | uniq -c)
        if [ -n "$found" ]; then
            echo "FAIL: SSE arithmetic in $file:"
            echo "$found"
            status=1
        fi
    done
    return "$status"
}

if [ "${1:-}" != --planted ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    check "$@" || exit 1
    echo "x87 only: $*"
    exit 0
fi

compiler=$2 source_dir=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
source=$source_dir/analysis/pile_solution.cpp
flags=(-std=c++17 -O2 -ffp-contract=off -fno-fast-math -I"$source_dir" -c "$source")
guard=()
"$compiler" --version | grep -q clang && guard=(-ffp-exception-behavior=strict -DPALANCOLA_FP_EXCEPTIONS_STRICT)

"$compiler" "${flags[@]}" "${guard[@]}" -o "$work/guarded.o" || { echo "FAIL: cannot compile $source"; exit 1; }
"$compiler" "${flags[@]}" -DPALANCOLA_WITHOUT_X87_GUARD -o "$work/unguarded.o" || { echo "FAIL: cannot compile $source without the guard"; exit 1; }
check "$work/guarded.o" || { echo "FAIL: the check fails on the source as the build compiles it"; exit 1; }
if check "$work/unguarded.o"; then
    echo "FAIL: the check passes the source compiled without the guard of toSingle"
    exit 1
fi
echo "the check passes the source as built and catches it without the guard"
