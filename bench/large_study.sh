#!/usr/bin/env bash
# Time and peak memory of a large study: the friction study of the examples
# (examples/friction_cases.sh), 10^6 cases from a file, analysed by --batch
# on every processor and on one thread, one run each, as GNU time measures
# them (wall time, largest resident set).
#
#   bash bench/large_study.sh <palancola> [cases]     (default: 1000000 cases)
set -euo pipefail
program=$1
cases=${2:-1000000}
here=$(dirname "$0")
[ -x /usr/bin/time ] || { echo "GNU time is not installed (.ci/run installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/../examples/friction_cases.sh" "$cases" >"$work/study.txt"

echo "study: $cases cases ($(du -m "$work/study.txt" | cut -f1) MB), $(nproc) processors"
printf '%-22s %10s %12s %14s\n' "" "time" "cases/s" "peak memory"
for jobs in "$(nproc)" 1; do
    /usr/bin/time -f '%e %M' -o "$work/time.txt" "$program" --batch -j "$jobs" "$work/study.txt" >"$work/rows.$jobs.csv"
    read -r seconds kilobytes <"$work/time.txt"
    awk -v label="--batch -j $jobs" -v t="$seconds" -v kb="$kilobytes" -v n="$cases" \
        'BEGIN { printf "%-22s %8.2f s %12.0f %11.1f MB\n", label, t, n / t, kb / 1024 }'
done
cmp -s "$work/rows.1.csv" "$work/rows.$(nproc).csv" || { echo "FAIL: other rows on one thread" >&2; exit 1; }
