#!/usr/bin/env bash
# Input that is not what a user would type never breaks a piped run: the
# program ends normally with all of its output and status 0, in bounded
# memory however long the input is.
source "$(dirname "$0")/lib/piped.sh"

# check <name> [warning]: runs the program on $work/<name>.in; it must end
# with status 0, write nothing to standard error but the one warning given
# besides those of answers that are not wholly a number (answers.sh tests
# them), and show the four result blocks. Its peak memory (kB) is left in
# $work/<name>.rss.
check() {
    local status=0
    /usr/bin/time -f %M -o "$work/$1.rss" "$program" <"$work/$1.in" >"$work/$1.out" 2>"$work/$1.err" ||
        status=$?
    [ "$status" = 0 ] || fail "$1: exit status $status"
    local expected=
    [ -n "${2:-}" ] && expected="palancola: warning: $2"
    [ "$(without_result_warnings <"$work/$1.err" | grep -av '^palancola: warning: line [0-9]*: "')" = "$expected" ] ||
        fail "$1: wrote to standard error: $(head -c 200 "$work/$1.err"), not '$expected'"
    [ "$(grep -c 'SOLUZIONE PER PALO' "$work/$1.out")" = 4 ] || fail "$1: not four result blocks"
    grep -q '^PREMERE' "$work/$1.out" && fail "$1: a pause text in plain output"
    return 0
}
# cut_at <line>: the warning of a field cut at full length on that line.
cut_at() { echo "line $1: a field longer than 67 characters was cut; the rest of it was read as the next answer"; }
# ended_early <count>: the warning of an input that ended before the last answer.
ended_early() { echo "the input ended $1 answers early; they were taken as 0"; }

# repeat <line> <count>: the line that many times.
repeat() { yes -- "$1" | head -n "$2" || true; }

# Every byte value, many times over, with NUL bytes among them.
for _ in $(seq 64); do printf "$(printf '\\%03o' $(seq 0 255))"; done >"$work/garbage.in"
check garbage "$(cut_at 2)"
head -c 100000 /dev/zero >"$work/nul.in"
check nul "$(cut_at 1)"

# One field of a million digits, and one of a million letters in quotes.
{ head -c 1000000 /dev/zero | tr '\0' 9; echo; } >"$work/long_field.in"
check long_field "$(cut_at 1)"
{ printf '"'; head -c 1000000 /dev/zero | tr '\0' x; echo; } >"$work/long_quoted.in"
check long_quoted "$(cut_at 1)"

# Millions of blank lines, and the same with blanks and commas.
repeat '' 3000000 >"$work/blank_lines.in"
check blank_lines
repeat ' , ' 1000000 >"$work/commas.in"
check commas

# No line end anywhere, then a tiny input to compare memory with.
head -c 3000000 /dev/zero | tr '\0' ' ' >"$work/no_line_end.in"
check no_line_end "$(ended_early 5)"
echo 1 >"$work/tiny.in"
check tiny "$(ended_early 4)"
for name in garbage long_field long_quoted blank_lines commas no_line_end; do
    grown=$(($(cat "$work/$name.rss") - $(cat "$work/tiny.rss")))
    [ "$grown" -lt 4096 ] || fail "$name: peak memory $grown kB above that of a tiny input"
done

# Values out of the single range, and not-a-number, for every answer.
# 1e39 as the layer count asks for 20 layers, of which the input holds two.
for value in 1e39 -1e39 nan 1e-50; do
    repeat "$value" 29 >"$work/value_$value.in"
    warning=
    [ "$value" = 1e39 ] && warning=$(ended_early 176)
    check "value_$value" "$warning"
done

[ "$failures" = 0 ] && echo "bad input: all cases pass"
exit "$failures"
