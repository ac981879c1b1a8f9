#!/usr/bin/env bash
# No file that a run reads becomes its output: an output file (--report,
# --diagrams, --save-answers, a study's --output) that is the design file,
# the case file or the file of cases, also through a link, and standard
# output going to one of them (>>), are usage errors, status 2, before any
# question is asked or any case read; every input stays as it was.
source "$(dirname "$0")/lib/piped.sh"
golden_in=$tests_dir/golden/worked_example.in
good='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'
printf '[design]\nfy = 355\nW = 1300\n' >"$work/x.toml"
cp "$tests_dir/../examples/quay_wall.toml" "$work/q.toml"
printf '%s\n' "$good" "$good" >"$work/study.txt"
printf 'excavation_depth\n6\n7\n' >"$work/sweep.csv"
ln -s x.toml "$work/x-link.toml"
ln -s sweep.csv "$work/sweep-link.csv"
inputs() { (cd "$work" && cat x.toml q.toml study.txt sweep.csv | cksum); }
before=$(inputs)

# refused <name> <message> <file standard output is appended to, or -> <arguments...>:
# standard input is the worked example's answers, or $input when set.
refused() {
    local name=$1 message=$2 onto=$3 status=0
    shift 3
    if [ "$onto" = - ]; then
        "$program" "$@" <"${input:-$golden_in}" >"$work/$name.out" 2>"$work/$name.err" || status=$?
        [ -s "$work/$name.out" ] && fail "$name: a question was asked or a row written"
    else
        "$program" "$@" <"${input:-$golden_in}" >>"$onto" 2>"$work/$name.err" || status=$?
    fi
    [ "$status" = 2 ] || fail "$name: exit status $status, not 2: $(head -c 300 "$work/$name.err")"
    [ "$(head -n 1 "$work/$name.err")" = "palancola: $message" ] || fail "$name: said '$(head -n 1 "$work/$name.err")'"
    [ "$(inputs)" = "$before" ] || fail "$name: an input was changed"
}
W=$work
refused design-report "an output file that is the design file: '$W/x.toml'" - \
    --design "$W/x.toml" --report "$W/x.toml"
refused design-diagrams-link "an output file that is the design file: '$W/x-link.toml'" - \
    --design "$W/x.toml" --diagrams "$W/x-link.toml"
refused design-answers "an output file that is the design file: '$W/x.toml'" - \
    --design "$W/x.toml" --report "$W/r.html" --save-answers "$W/x.toml"
refused design-rows "an output file that is the design file: '$W/x.toml'" - \
    --batch --design "$W/x.toml" --output "$W/x.toml" "$W/study.txt"
refused study-rows "an output file that is the file of cases: '$W/study.txt'" - \
    --batch --output "$W/study.txt" "$W/study.txt"
refused case-rows "an output file that is the case file: '$W/q.toml'" - \
    --case "$W/q.toml" --batch "$W/sweep.csv" --output "$W/q.toml"
refused sweep-rows-link "an output file that is the file of cases: '$W/sweep-link.csv'" - \
    --case "$W/q.toml" --batch "$W/sweep.csv" --output "$W/sweep-link.csv"
refused study-appended "standard output goes to the file of cases: '$W/study.txt'" "$W/study.txt" \
    --batch "$W/study.txt"
input=$W/study.txt refused study-input-appended "standard output goes to the file of cases: '/dev/stdin'" \
    "$W/study.txt" --batch -
refused case-appended "standard output goes to the case file: '$W/q.toml'" "$W/q.toml" --case "$W/q.toml"
refused case-answers-appended "standard output goes to the case file: '$W/q.toml'" "$W/q.toml" \
    --case "$W/q.toml" --answers
refused sweep-appended "standard output goes to the file of cases: '$W/sweep.csv'" "$W/sweep.csv" \
    --case "$W/q.toml" --batch "$W/sweep.csv"
refused design-appended "standard output goes to the design file: '$W/x.toml'" "$W/x.toml" \
    --design "$W/x.toml" --report "$W/r.html"
ls "$W/r.html" 2>/dev/null && fail "a usage error wrote the report"

# Outputs beside their inputs, and standard output to another file, run.
status=0
"$program" --batch --output "$W/rows.csv" "$W/study.txt" >"$W/rows.out" 2>"$W/rows.err" || status=$?
[ "$status" = 0 ] || fail "rows beside the study: exit status $status: $(cat "$W/rows.err")"
[ "$(wc -l <"$W/rows.csv")" = 3 ] || fail "rows beside the study: not a header and two rows"
[ -s "$W/rows.out" ] && fail "rows beside the study: standard output written"
exit "$failures"
