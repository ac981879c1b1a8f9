#!/usr/bin/env bash
# --batch gives every case the values the dialogue gives it: each example,
# and a few hundred generated cases, plausible and odd, run both ways. The
# dialogue's four result blocks are set against the batch's row, value by
# value: the row's number, in the result mask, must be the block's text.
# The rows do not depend on the number of threads.
source "$(dirname "$0")/lib/piped.sh"
result_mask=$3
examples=$tests_dir/../examples

# The cases, one a line, and for each the dialogue's input: an example's
# own file, or the case line with the four pause answers after it.
mkdir "$work/dialogue"
count=0
for input in "$examples"/*.in "$tests_dir/golden/worked_example.in"; do
    count=$((count + 1))
    cp "$input" "$work/dialogue/$count.in"
    # The answers, one a line there, on one line; the empty pause answers
    # at the end dropped.
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$input" | tr '\n' ' ' >>"$work/study.txt"
    echo >>"$work/study.txt"
done
awk -v cases=300 -v seed=12 -f "$tests_dir/e2e/lib/study_cases.awk" >"$work/generated.txt"
while IFS= read -r line; do
    count=$((count + 1))
    printf '%s\n\n\n\n\n' "$line" >"$work/dialogue/$count.in"
done <"$work/generated.txt"
cat "$work/generated.txt" >>"$work/study.txt"

status=0
"$program" --batch -j 1 "$work/study.txt" >"$work/batch.csv" 2>"$work/batch.err" || status=$?
[ "$status" = 0 ] || fail "--batch: exit status $status: $(head -n 3 "$work/batch.err")"
[ "$(wc -l <"$work/batch.csv")" = $((count + 1)) ] || fail "--batch: not a header and $count rows"

# The six values of the four blocks, in the order of the row's columns:
# from the row, in the mask; from the dialogue, as shown. The CSV writes
# every NaN as "nan", so the dialogue's "-NAN" counts as "NAN".
awk -F, 'NR > 1 { for (pile = 0; pile < 4; pile++) for (v = 0; v < 6; v++) print $(2 + 12 * pile + v) }' \
    "$work/batch.csv" | "$result_mask" >"$work/batch_values.txt"
labels="^(Lunghezza palo|Forza ancoraggio|Momento massimo|Profondita' Mmax|Forza di taglio al piede|Momento al piede)"
for case in $(seq "$count"); do
    "$program" <"$work/dialogue/$case.in" | tr -d '\r' | grep -E "$labels" | sed 's/-NAN$/ NAN/'
done >"$work/dialogue_lines.txt"
[ "$(wc -l <"$work/dialogue_lines.txt")" = $((count * 24)) ] || fail "dialogue: not 24 values for each of $count cases"

# Each block line must end in the batch value's mask, right after its label.
paste -d '\n' "$work/batch_values.txt" "$work/dialogue_lines.txt" | awk -v per=24 '
    NR % 2 == 1 { mask = $0; next }
    {
        value = int((NR / 2 - 1) % per)
        label = substr($0, 1, length($0) - length(mask))
        if (substr($0, length(label) + 1) != mask || label !~ /[:.] $/) {
            printf "case %d, value %d: dialogue \"%s\", batch \"%s\"\n", int((NR / 2 - 1) / per) + 1, value + 1, $0, mask
            bad++
        }
    }
    END { exit bad > 0 }' >"$work/differences.txt" || fail "values differ:$(head -n 10 "$work/differences.txt")"

# Every row is a good case, numbered as its line.
awk -F, 'NR > 1 && ($1 != NR - 1 || NF != 51 || $50 != "") { print; exit 1 }' "$work/batch.csv" >/dev/null ||
    fail "a row that is not numbered as its line, or not 51 cells, or with an error"

# Threads: the same bytes whatever their number.
for jobs in 3 7; do
    "$program" --batch --jobs "$jobs" <"$work/study.txt" >"$work/batch_$jobs.csv" 2>/dev/null || true
    cmp -s "$work/batch.csv" "$work/batch_$jobs.csv" || fail "-j $jobs gives other bytes than -j 1"
done

[ "$failures" = 0 ] && echo "batch values: $count cases, the dialogue's values"
exit "$failures"
