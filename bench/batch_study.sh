#!/usr/bin/env bash
# Cases per second of a study: the friction study of the examples
# (examples/friction_cases.sh), analysed by --batch on 1, 2, 4, 8 threads
# and on every processor, side by side: the runs of each round take the
# thread counts in turn, and each count shows the median of its rounds,
# the cases per second, and the speed-up over one thread as a share of the
# thread count. With --one-process-a-case, also the same cases run the way
# a study ran before --batch: one process of the dialogue per case, from a
# shell loop.
#
#   bash bench/batch_study.sh <palancola> [cases [rounds]] [--one-process-a-case]
#       (default: 100000 cases, 5 rounds)
set -euo pipefail
program=$1
cases=${2:-100000}
rounds=${3:-5}
one_process=${4:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/../examples/friction_cases.sh" "$cases" >"$work/study.txt"
processors=$(nproc)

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

counts=(1 2 4 8)
[ "$processors" -gt 8 ] && counts+=("$processors")
for _ in $(seq "$rounds"); do
    for threads in "${counts[@]}"; do
        echo "$threads $(seconds "$program" --batch -j "$threads" "$work/study.txt")" >>"$work/times.txt"
    done
done

echo "study: $cases cases, $processors processors, median of $rounds rounds"
printf '%-22s %9s %12s %9s\n' "" "time" "cases/s" "scaling"
for threads in "${counts[@]}"; do
    awk -v n="$threads" '$1 == n { print $2 }' "$work/times.txt" | sort -g |
        awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }' >"$work/median.$threads"
done
one=$(cat "$work/median.1")
for threads in "${counts[@]}"; do
    awk -v label="--batch -j $threads" -v t="$(cat "$work/median.$threads")" -v n="$cases" -v one="$one" -v j="$threads" \
        'BEGIN { printf "%-22s %8.3f s %12.0f %8.2f\n", label, t, n / t, one / t / j }'
done
if [ "$one_process" = --one-process-a-case ]; then
    t=$(seconds one_process_a_case)
    awk -v t="$t" -v n="$cases" 'BEGIN { printf "%-22s %8.3f s %12.0f\n", "one process a case", t, n / t }'
fi
