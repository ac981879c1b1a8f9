#!/usr/bin/env bash
# Cases per second of a study: the friction study of the examples
# (examples/friction_cases.sh), 10^4 cases, analysed by --batch on one
# thread and on every processor, beside the same cases run the way a study
# ran before --batch: one process of the dialogue per case, from a shell
# loop; and the same cases as a study of dry_sand.toml's keys (its sand's
# Ka and Kp, a CSV column each). Prints the median of a few runs of each.
#
#   bash bench/batch_study.sh <palancola> [cases [runs]]     (default: 10000 cases, 3 runs)
set -euo pipefail
program=$1
cases=${2:-10000}
runs=${3:-3}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/../examples/friction_cases.sh" "$cases" >"$work/study.txt"
processors=$(nproc)
{ echo soil.1.ka,soil.1.kp; awk '!/^#/ { print $8 "," $19 }' "$work/study.txt"; } >"$work/keys.csv"

# seconds <command...>: the wall time of one run.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# One process of the dialogue per case, its answers piped in.
one_process_a_case() {
    local line
    grep -v '^#' "$work/study.txt" | while IFS= read -r line; do
        printf '%s\n' "$line" | "$program" >/dev/null
    done
}

# report <label> <command...>: the median of the runs, and the cases per
# second it makes.
report() {
    local label=$1 median
    shift
    median=$(for _ in $(seq "$runs"); do seconds "$@"; done | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
    awk -v label="$label" -v t="$median" -v n="$cases" 'BEGIN { printf "%-24s %9.3f s %10.0f cases/s\n", label, t, n / t }'
}

echo "study: $cases cases, $processors processors, median of $runs runs"
report "--batch -j 1" "$program" --batch -j 1 "$work/study.txt"
report "--batch -j $processors" "$program" --batch "$work/study.txt"
report "--case --batch -j 1" "$program" --case "$here/../examples/dry_sand.toml" --batch -j 1 "$work/keys.csv"
report "one process a case" one_process_a_case
