#!/usr/bin/env bash
# The options of the command line: --help and --version on standard output
# with status 0, a usage error as one line and a hint on standard error with
# status 2 before any question is asked (an output without a file name, a
# header text without a report among them), and the dialogue unchanged when
# an operand is given without options.
source "$(dirname "$0")/lib/piped.sh"

# check <name> <expected status> <arguments...>: stdout and stderr kept in
# $work/<name>.out and .err; the input is the worked example.
check() {
    local name=$1 expected=$2 status=0
    shift 2
    "$program" "$@" <"$tests_dir/golden/worked_example.in" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected"
}

check help 0 --help
grep -q '^Usage: palancola' "$work/help.out" || fail "help: no usage line"
[ -s "$work/help.err" ] && fail "help: wrote to standard error"
[ "$(wc -l <"$work/help.out")" -le 24 ] || fail "help: longer than a screen"

# The help ends with its three examples, which run as they stand where
# their inputs are: the dialogue's answers and a design file, a column of
# φ′ for the study.
tail -n 3 "$work/help.out" | grep -c '^  palancola ' | grep -qx 3 || fail "help: not three examples at its end"
mkdir "$work/examples"
printf '%s\n' '[design]' 'approach = "NTC2018"' 'anchor_resistance = 400' >"$work/examples/design.toml"
printf '%s\n' soil.1.phi 28 30 32 >"$work/examples/phi.csv"
"$program" --new-case "$work/examples/wall.toml" && "$program" --case "$work/examples/wall.toml" --answers >"$work/examples/wall.in"
rm "$work/examples/wall.toml"
while read -r example; do
    (cd "$work/examples" && PATH=$(dirname "$program"):$PATH bash -c "$example" >/dev/null 2>&1) ||
        fail "help: the example '$example' fails"
done < <(tail -n 3 "$work/help.out")
for output in wall.toml wall.html rows.csv phi.html; do
    [ -s "$work/examples/$output" ] || fail "help: the examples write no $output"
done

check version 0 --version
grep -qx 'palancola [0-9][0-9.]*' "$work/version.out" || fail "version: $(cat "$work/version.out")"

for case in "unknown --frobnicate" "short -q" "argument-refused --version=2" "no-file --report" \
    "empty-file --diagrams=" "header-without-report --project=Banchina" \
    "study-page-without-study --study-report=page.html" "empty-new-case --new-case="; do
    set -- $case
    check "$1" 2 "$2"
    [ -s "$work/$1.out" ] && fail "$1: a question was asked or something written on standard output"
    [ "$(wc -l <"$work/$1.err")" = 2 ] || fail "$1: not one line and a hint"
    head -n 1 "$work/$1.err" | grep -q "^palancola: .*$2" || fail "$1: $(head -n 1 "$work/$1.err")"
    sed -n 2p "$work/$1.err" | grep -q -- '--help' || fail "$1: no hint to --help"
done

# The report and the diagrams are those of one wall, not of a study.
check report-in-a-study 2 --batch --report="$work/r.html"
grep -q "^palancola: .*--report" "$work/report-in-a-study.err" || fail "report in a study: $(head -n 1 "$work/report-in-a-study.err")"
[ -s "$work/report-in-a-study.out" ] && fail "report in a study: something written on standard output"

# A study's page in place of the file the study reads: refused before it
# is read.
printf '%s\n' '1.5 10.0 10.4 10.8 2 6 0 0.333 0 0 0 100 18 20 100 14 0 0.333 3.0 18 20 100 18 20 100' >"$work/cases.txt"
cp "$work/cases.txt" "$work/cases.before"
check page-over-cases 2 --batch "$work/cases.txt" --study-report "$work/cases.txt"
grep -q "^palancola: the study's page in a file the study reads: " "$work/page-over-cases.err" ||
    fail "page over the cases: $(head -n 1 "$work/page-over-cases.err")"
cmp -s "$work/cases.txt" "$work/cases.before" || fail "page over the cases: the cases were changed"

# --help whose output cannot be written: a failure, said on standard error.
status=0
"$program" --help >/dev/full 2>"$work/full.err" || status=$?
[ "$status" = 1 ] || fail "help to /dev/full: exit status $status"
grep -q '^palancola: ' "$work/full.err" || fail "help to /dev/full: no message"

# An operand without options is ignored: the dialogue as always.
check operand 0 some-file
cmp -s "$work/operand.out" "$tests_dir/golden/worked_example.out" || fail "operand: the dialogue changed"

exit "$failures"
