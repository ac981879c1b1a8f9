#!/usr/bin/env bash
# Cases per second of a study: the friction study of the examples
# (examples/friction_cases.sh), analysed by --batch on 1, 2, 4, 8 threads
# and on every processor, side by side: the runs of each round take the
# thread counts in turn, and each count shows the median of its rounds,
# the cases per second, the speed-up over one thread as a share of the
# thread count, and the processor time of all threads a case (which stays
# the same where the threads cost nothing more than the work, whatever else
# runs on the machine). Then the same cases as a study of dry_sand.toml's
# keys (its sand's Ka and Kp, a CSV column each) on one thread; with
# --one-process-a-case, also the same cases run the way a study ran before
# --batch: one process of the dialogue per case, from a shell loop.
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
{ echo soil.1.ka,soil.1.kp; awk '!/^#/ { print $8 "," $19 }' "$work/study.txt"; } >"$work/keys.csv"

# seconds <command...>: the wall time of one run.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# times <command...>: the wall time of one run and the processor time of
# all its threads (user and system), as GNU time gives them.
times() {
    /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" >/dev/null
    awk '{ print $1, $2 + $3 }' "$work/time.txt"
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
        echo "$threads $(times "$program" --batch -j "$threads" "$work/study.txt")" >>"$work/times.txt"
    done
done

echo "study: $cases cases, $processors processors, median of $rounds rounds"
printf '%-16s %9s %10s %8s %14s\n' "" "time" "cases/s" "scaling" "CPU µs a case"
# median <threads> <column>: the median of a column of the rounds.
median() {
    awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$work/times.txt" | sort -g |
        awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
one=$(median 1 2)
for threads in "${counts[@]}"; do
    awk -v label="--batch -j $threads" -v t="$(median "$threads" 2)" -v cpu="$(median "$threads" 3)" -v n="$cases" \
        -v one="$one" -v j="$threads" \
        'BEGIN {
            if (t <= 0 || one <= 0) { printf "%-16s %7.3f s  (too short to time)\n", label, t; exit }
            printf "%-16s %7.3f s %10.0f %8.2f %14.1f\n", label, t, n / t, one / t / j, cpu / n * 1e6
        }'
done
keys=$(for _ in $(seq "$rounds"); do
    times "$program" --case "$here/../examples/dry_sand.toml" --batch -j 1 "$work/keys.csv"
done | awk '{ print $1 }' | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
awk -v t="$keys" -v n="$cases" 'BEGIN {
    if (t <= 0) { printf "%-16s %7.3f s  (too short to time)\n", "--case --batch -j 1", t; exit }
    printf "%-16s %7.3f s %10.0f\n", "--case --batch -j 1", t, n / t
}'
if [ "$one_process" = --one-process-a-case ]; then
    t=$(seconds one_process_a_case)
    awk -v t="$t" -v n="$cases" 'BEGIN { printf "%-16s %7.3f s %10.0f\n", "a process a case", t, n / t }'
fi
