#!/usr/bin/env bash
# The lines of a study as they come: blank and comment lines skipped but
# counted, a row and one message for every line that holds no whole case,
# the exit status that says whether any did; junk, NUL bytes and lines of
# any length in bounded memory; the ways of naming the study, usage errors
# and files that cannot be read or written.
source "$(dirname "$0")/lib/piped.sh"
good='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'

# batch <name> [arguments...]: runs --batch on two threads (unless the
# arguments say otherwise) on $work/<name>.txt; the rows
# in .csv, standard error in .err, the status in $status, the peak memory
# (kB) in .rss.
batch() {
    local name=$1
    shift
    status=0
    /usr/bin/time -f %M -o "$work/$name.rss" "$program" --batch -j 2 "$@" <"$work/$name.txt" \
        >"$work/$name.csv" 2>"$work/$name.err" || status=$?
}

# One line of each kind: what the line holds | its reason, or "-" for a
# good case, or "skipped".
table=$(cat <<'TABLE'
# a comment                                             | skipped
                                                        | skipped
   # a comment after blanks                             | skipped
GOOD                                                    | -
GOOD,                                                   | -
1 2 3                                                   | too few values: 3 before the layer count
1.5 8.4 7.8 7.2 1 5 0 0.3 3 18 20 100                   | too few values: 12 of 15 (1 layer)
GOOD 7 8                                                | extra values: 27 of 25 (2 layers)
1.5 8.4 7.8 7.2 2 5 0 abc 3.0                           | field 8 (Spinta attiva): no number
nan 8.4 7.8 7.2 0                                       | field 1 (Profondita' ancoraggio (m)): no number
1.5 8.4 7.8 7.2 0                                       | -
TABLE
)
{
    sed 's/ *|.*//' <<<"$table" | sed "s/GOOD/$good/"
    printf '\t \r\n'                                     # blank, with a CR LF line end
    printf '%s\r\n' "$good"                              # CR LF
    printf '1.5 8.4 7.8 7.2 2 \0 5\n'                    # a NUL byte for a field
    printf '%s\n' "$(head -c 70 /dev/zero | tr '\0' 9) 8.4 7.8 7.2 0"
    head -c 100000 /dev/zero | tr '\0' 1; echo           # longer than any case
    printf '%s' "$good"                                  # no line end at the end
} >"$work/kinds.txt"
{
    sed 's/.*| //' <<<"$table"
    echo skipped
    echo -
    echo 'field 6 (Spessore (m)): no number'
    echo 'field 1 (Profondita'"'"' ancoraggio (m)): longer than 67 characters'
    echo 'line longer than 65536 bytes'
    echo -
} | sed 's/ *$//' >"$work/kinds.expected"

batch kinds
[ "$status" = 1 ] || fail "kinds: exit status $status, not 1"
# Rows for every line that is not skipped, numbered as the lines; the
# messages on standard error, one a bad line, in the order of the lines.
awk -F'|' -v OFS=, '
    { n++ }
    $0 == "skipped" { next }
    $0 == "-" { print n, ""; next }
    { print n, $0 }' "$work/kinds.expected" >"$work/kinds.rows"
awk -F, -v OFS=, 'NR > 1 { print $1, $50; if (NF != 51) print "not 51 cells" }' "$work/kinds.csv" |
    diff - "$work/kinds.rows" >&2 || fail "kinds: rows differ"
# After them, the count of the cases whose results have warnings: the one
# with no layer has no embedment in its profile, and every trial is longer
# than it.
{
    awk -F, -v OFS=, '$2 != "" { print "palancola: line " $1 ": " $2 }' "$work/kinds.rows"
    echo "palancola: 1 of 13 cases has warnings"
} | diff - "$work/kinds.err" >&2 || fail "kinds: messages differ"
awk -F, 'NR > 1 && $51 != "" { print $1 ": " $51 }' "$work/kinds.csv" |
    diff - <(echo "11: optimized:no_embedment;trial1:beyond_profile;trial2:beyond_profile;trial3:beyond_profile") >&2 ||
    fail "kinds: warnings differ"
awk -F, 'NR > 1 && $50 != "" { for (c = 2; c < 50; c++) if ($c != "") exit 1 }' "$work/kinds.csv" ||
    fail "kinds: a bad line's row holds values"
head -n 1 "$work/kinds.csv" | grep -q '^line,optimized_length_m,.*,trial3_shear_abs_depth_m,error,warnings$' ||
    fail "kinds: header $(head -c 100 "$work/kinds.csv")"

# Good cases only, among comments: status 0, nothing on standard error;
# the same rows whichever way the study is named.
printf '# study\n%s\n\n%s\n' "$good" "$good" >"$work/good.txt"
batch good
[ "$status" = 0 ] || fail "good: exit status $status"
[ -s "$work/good.err" ] && fail "good: wrote to standard error: $(head -c 200 "$work/good.err")"
[ "$(cut -d, -f1 "$work/good.csv" | paste -sd' ')" = "line 2 4" ] || fail "good: line numbers $(cut -d, -f1 "$work/good.csv")"
for way in "-" "$work/good.txt" "--batch=$work/good.txt" "-j1 --jobs=2 $work/good.txt"; do
    status=0
    # shellcheck disable=SC2086
    "$program" --batch $way <"$work/good.txt" >"$work/named.csv" 2>&1 || status=$?
    [ "$status" = 0 ] && cmp -s "$work/named.csv" "$work/good.csv" || fail "--batch $way: other rows or status $status"
done
"$program" "$work/good.txt" --batch >"$work/named.csv" && cmp -s "$work/named.csv" "$work/good.csv" ||
    fail "FILE before --batch: other rows"
"$program" --batch --first-line 101 "$work/good.txt" | cut -d, -f1 | paste -sd' ' | grep -qx 'line 102 104' ||
    fail "--first-line 101: not lines 102 and 104"

# Usage errors: status 2, one line and a hint, nothing on standard output.
for case in "two-files|--batch a b" "joined-and-operand|--batch=a b" "jobs-0|--batch -j 0" "jobs-word|--batch --jobs x" \
    "jobs-missing|--batch --jobs" "jobs-alone|-j 2" "first-line-0|--batch --first-line 0" "first-line-alone|--first-line 5"; do
    name=${case%%|*}
    status=0
    # shellcheck disable=SC2086
    "$program" ${case#*|} </dev/null >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = 2 ] || fail "$name: exit status $status, not 2"
    [ -s "$work/$name.out" ] && fail "$name: wrote to standard output"
    { [ "$(wc -l <"$work/$name.err")" = 2 ] && grep -q '^palancola: ' "$work/$name.err"; } ||
        fail "$name: $(cat "$work/$name.err")"
done

# A study that cannot be read, or rows that cannot be written: status 1 and
# one line that says so.
status=0
"$program" --batch "$work/no such file" >"$work/missing.csv" 2>"$work/missing.err" || status=$?
[ "$status" = 1 ] || fail "missing file: exit status $status"
[ -s "$work/missing.csv" ] && fail "missing file: wrote rows"
grep -qx "palancola: cannot open '$work/no such file': No such file or directory" "$work/missing.err" ||
    fail "missing file: $(cat "$work/missing.err")"
status=0
"$program" --batch "$work" >/dev/null 2>"$work/folder.err" || status=$?
[ "$status" = 1 ] || fail "a folder: exit status $status"
grep -qx "palancola: cannot read '$work': Is a directory" "$work/folder.err" || fail "a folder: $(cat "$work/folder.err")"
status=0
"$program" --batch "$work/good.txt" >/dev/full 2>"$work/full.err" || status=$?
[ "$status" = 1 ] || fail "/dev/full: exit status $status"
grep -qx "palancola: cannot write to standard output: No space left on device" "$work/full.err" ||
    fail "/dev/full: $(cat "$work/full.err")"

# Junk: every byte value, many times over; NUL bytes; no line end at all.
# Each piece between line feeds is a line; none may break the study.
for _ in $(seq 64); do printf "$(printf '\\%03o' $(seq 0 255))"; done >"$work/junk.txt"
head -c 100000 /dev/zero >>"$work/junk.txt"
batch junk
[ "$status" = 1 ] || fail "junk: exit status $status"
awk -F, 'NR > 1 && NF != 51 { exit 1 }' "$work/junk.csv" || fail "junk: a row not of 51 cells"
grep -Eqv '^palancola: (line [0-9]*: |[0-9]+ of [0-9]+ cases? ha)' "$work/junk.err" &&
    fail "junk: $(grep -v '^palancola: line' "$work/junk.err" | head -n 3)"

# Memory: a line of 200 MB, and half a million short lines, against a study
# of one line. (AddressSanitizer keeps what is freed for a while: its
# quarantine is made small, so that it does not count as the program's.)
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4
echo "$good" >"$work/one.txt"
batch one
{ head -c 200000000 /dev/zero | tr '\0' 7; echo; echo "$good"; } >"$work/long_line.txt"
batch long_line
[ "$(tail -n 1 "$work/long_line.csv" | cut -d, -f1,50)" = "2," ] || fail "long line: the case after it was not read"
{ yes -- "1.5 8.4" | head -n 500000 || true; } >"$work/many_lines.txt"
batch many_lines -j 4
[ "$(wc -l <"$work/many_lines.csv")" = 500001 ] || fail "many lines: not a row for each"
for name in long_line many_lines; do
    # The figure is the last line: GNU time puts a line about a status
    # other than 0 before it.
    grown=$(($(tail -n 1 "$work/$name.rss") - $(tail -n 1 "$work/one.rss")))
    [ "$grown" -lt 32768 ] || fail "$name: peak memory $grown kB above that of a study of one line"
done

[ "$failures" = 0 ] && echo "batch lines: every kind of line"
exit "$failures"
