#!/usr/bin/env bash
# The whole run over plain streams: the worked example piped in, in several
# spellings and cut short in several ways, compared byte for byte with the
# hand-checked transcript.
source "$(dirname "$0")/lib/piped.sh"
golden=$tests_dir/golden

# run <name> <input file> [warning]: the program's output in
# $work/<name>.out; its exit status must be 0, and standard error must hold
# nothing but the warning given.
run() {
    local status=0 expected=
    "$program" <"$2" >"$work/$1.out" 2>"$work/$1.err" || status=$?
    [ "$status" = 0 ] || fail "$1: exit status $status"
    [ -n "${3:-}" ] && expected="palancola: warning: $3"
    [ "$(without_result_warnings <"$work/$1.err")" = "$expected" ] || fail "$1: wrote '$(cat "$work/$1.err")' to standard error"
    return 0
}
expect_golden() {
    cmp -s "$work/$1.out" "$golden/worked_example.out" || {
        fail "$1: output differs from the transcript"
        diff <(cat -A "$golden/worked_example.out") <(cat -A "$work/$1.out") | head -20 >&2
    }
}

# The answers one per line, from a regular file and from a pipe.
run file "$golden/worked_example.in"
expect_golden file
status=0
cat "$golden/worked_example.in" | "$program" >"$work/pipe.out" || status=$?
[ "$status" = 0 ] || fail "pipe: exit status $status"
expect_golden pipe

# Unusual but valid syntax: commas, several answers on a line, quotes, a
# tab, &H/&O/&B numbers, D exponents, a decimal comma at a pause, CR LF.
run odd_syntax "$golden/worked_example_odd_syntax.in"
expect_golden odd_syntax

# CR LF line ends, and no line end after the last answer.
sed 's/$/\r/' "$golden/worked_example.in" >"$work/crlf.in"
run crlf "$work/crlf.in"
expect_golden crlf
head -n 25 "$golden/worked_example.in" | head -c -1 >"$work/no_final_eol.in"
run no_final_eol "$work/no_final_eol.in"
expect_golden no_final_eol

# No answers for the pauses: every read past the end gives 0.
head -n 25 "$golden/worked_example.in" >"$work/no_pauses.in"
run no_pauses "$work/no_pauses.in"
expect_golden no_pauses

# Cut in the middle of the second layer: the rest of it reads 0, and the run
# still shows both layer headings and all four blocks; standard error says
# how many answers were missing.
head -n 17 "$golden/worked_example.in" >"$work/cut.in"
run cut "$work/cut.in" "the input ended 8 answers early; they were taken as 0"
cmp -s <(head -n 7 "$work/cut.out") <(head -n 7 "$golden/worked_example.out") || fail "cut: data entry lines differ"
[ "$(wc -l <"$work/cut.out")" = 43 ] || fail "cut: $(wc -l <"$work/cut.out") lines, not 43"
[ "$(grep -c 'SOLUZIONE PER PALO' "$work/cut.out")" = 4 ] || fail "cut: not four result blocks"

# Nothing at all: no layer, the title lines and the four blocks of NAN.
run empty /dev/null "the input ended 5 answers early; they were taken as 0"
[ "$(wc -l <"$work/empty.out")" = 39 ] || fail "empty: $(wc -l <"$work/empty.out") lines, not 39"
grep -q $'\e' "$work/empty.out" && fail "empty: escape sequences in plain output"
grep -q '?' "$work/empty.out" && fail "empty: a prompt in plain output"
[ "$(grep -c '     NAN'$'\r''$' "$work/empty.out")" = 12 ] || fail "empty: anchor force and toe values not NAN"

# Every line of plain output ends in CR LF.
grep -qv $'\r$' "$work/file.out" && fail "file: a line without CR LF"

[ "$failures" = 0 ] && echo "piped run: all cases pass"
exit "$failures"
