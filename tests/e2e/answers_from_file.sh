#!/usr/bin/env bash
# Answers from a file or a pipe: what the transcript cannot show is said on
# standard error, without changing the transcript or the exit status; and a
# file read by several runs one after the other gives each run its own
# answers, what one run read ahead being given back at its end.
source "$(dirname "$0")/lib/piped.sh"
golden=$tests_dir/golden
examples=$tests_dir/../examples

# run <name> <expected warning or ""> < input: the transcript in
# $work/<name>.out; status 0 and nothing on standard error but the warning.
run() {
    local status=0 expected=
    "$program" >"$work/$1.out" 2>"$work/$1.err" || status=$?
    [ "$status" = 0 ] || fail "$1: exit status $status"
    [ -n "$2" ] && expected="palancola: warning: $2"
    [ "$(without_result_warnings <"$work/$1.err")" = "$expected" ] || fail "$1: standard error '$(cat "$work/$1.err")', not '$expected'"
    return 0
}
cut_at() { echo "line $1: a field longer than 67 characters was cut; the rest of it was read as the next answer"; }

# The last answer of the second layer left out: one answer missing. The four
# pause answers left out as well are not counted.
head -n 24 "$golden/worked_example.in" | run one_missing "the input ended 1 answer early; it was taken as 0"
[ "$(wc -l <"$work/one_missing.out")" = 43 ] || fail "one_missing: not the whole transcript"

# A thickness of 70 nines on line 6, from a file and from a pipe: cut after
# 67 characters, the other three read as the next answer, as always. The
# transcript is that of the same answers split by a blank, which warns of
# nothing.
nines=$(printf '9%.0s' $(seq 67))
awk -v f="${nines}999" 'NR == 6 { print f; next } { print }' "$golden/worked_example.in" >"$work/long.in"
awk -v f="$nines 999" 'NR == 6 { print f; next } { print }' "$golden/worked_example.in" >"$work/split.in"
run long_file "$(cut_at 6)" <"$work/long.in"
cat "$work/long.in" | run long_pipe "$(cut_at 6)"
run split "" <"$work/split.in"
cmp -s "$work/long_file.out" "$work/split.out" || fail "long_file: the transcript differs from that of the split answers"
cmp -s "$work/long_pipe.out" "$work/split.out" || fail "long_pipe: the transcript differs from that of the split answers"

# Two walls in one file, each with its four pause answers, read by two runs
# in turn. The second wall starts after a line end, after CR LF, and on the
# line of the first wall's pause answers, after a blank.
cat "$golden/worked_example.in" "$examples/dry_sand.in" >"$work/two_lf.in"
sed 's/$/\r/' "$work/two_lf.in" >"$work/two_crlf.in"
{
    head -n 25 "$golden/worked_example.in"
    printf '0 0 0 0 '
    cat "$examples/dry_sand.in"
} >"$work/two_one_line.in"
for two in two_lf two_crlf two_one_line; do
    {
        run "$two.first" ""
        run "$two.second" ""
        cat >"$work/$two.rest"
    } <"$work/$two.in"
    cmp -s "$work/$two.first.out" "$golden/worked_example.out" || fail "$two: the first run is not the worked example"
    cmp -s "$work/$two.second.out" "$examples/dry_sand.out" || fail "$two: the second run is not the dry sand example"
    [ -s "$work/$two.rest" ] && fail "$two: input left after the second wall: $(head -c 100 "$work/$two.rest")"
done

[ "$failures" = 0 ] && echo "answers from a file: all cases pass"
exit "$failures"
