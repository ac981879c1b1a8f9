#!/usr/bin/env bash
# A study split across jobs by GNU parallel, as across machines: each job
# gets a few lines and the number of its first one, and the jobs' rows,
# kept in order and with the repeated header lines dropped, are the bytes
# of one process over the whole study. (parallel joins an empty line to the
# record after it, which would throw the count of lines out: empty lines
# become comments first.)
source "$(dirname "$0")/lib/piped.sh"
command -v parallel >/dev/null || { echo "FAIL: GNU parallel is not installed (.ci/run installs it)" >&2; exit 1; }

# Generated cases among comments, blank lines and bad lines.
awk -v cases=120 -v seed=5 -f "$tests_dir/e2e/lib/study_cases.awk" |
    awk '{ print } NR % 17 == 0 { print "# a comment" } NR % 23 == 0 { print "" } NR % 29 == 0 { print "1 2 3" }' \
        >"$work/study.txt"
grep -vx '1 2 3' "$work/study.txt" >"$work/good_study.txt"

# split <study> <lines a job>: the rows of the jobs, four at a time.
split() {
    local lines=$2
    sed 's/^$/#/' "$1" |
        parallel --will-cite --pipe --keep-order -N "$lines" -j 4 \
            "$program" --batch -j 2 --first-line '$(( ({#} - 1) * '"$lines"' + 1 ))' |
        awk 'NR == 1 || !/^line,/'
}

for study in study good_study; do
    status=0
    "$program" --batch "$work/$study.txt" >"$work/$study.csv" 2>/dev/null || status=$?
    for lines in 1 7 50; do
        split_status=0
        split "$work/$study.txt" "$lines" >"$work/$study.$lines.csv" 2>/dev/null || split_status=$?
        cmp -s "$work/$study.csv" "$work/$study.$lines.csv" || fail "$study in jobs of $lines lines: other bytes"
        # parallel's status counts the jobs that failed: 0 only when every
        # line held a good case, as for one process.
        [ "$((split_status > 0))" = "$status" ] || fail "$study in jobs of $lines lines: status $split_status, one process $status"
    done
done

[ "$failures" = 0 ] && echo "batch across jobs: the bytes of one process"
exit "$failures"
