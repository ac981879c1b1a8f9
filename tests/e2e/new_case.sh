#!/usr/bin/env bash
# palancola --new-case FILE: a case file to begin from, written once.
#  - it is written with status 0 and nothing on either stream, and --case
#    runs it as written, a wall of dry sand: its four result blocks and no
#    message;
#  - with every key behind a "#" given, the [design] table's among them,
#    it runs too, and its report holds the design's checks;
#  - a name that is taken (a file, a link that leads nowhere) is refused
#    with status 1 and one line, and left as it was; so is a folder that
#    does not exist;
#  - beside another option or an operand it is a usage error, and nothing
#    is written.
source "$(dirname "$0")/lib/piped.sh"

"$program" --new-case "$work/wall.toml" >"$work/new.out" 2>"$work/new.err" || fail "new: status $?"
[ -s "$work/new.out" ] && fail "new: something on standard output"
[ -s "$work/new.err" ] && fail "new: $(head -n 1 "$work/new.err")"
"$program" --case "$work/wall.toml" >"$work/wall.out" 2>"$work/wall.err" || fail "the case as written: status $?"
[ "$(grep -c 'SOLUZIONE PER PALO' "$work/wall.out")" = 4 ] || fail "the case as written: not four result blocks"
[ -s "$work/wall.err" ] && fail "the case as written: $(head -n 1 "$work/wall.err")"
grep -q '^\[\[soil\]\]' "$work/wall.toml" && grep -q '^# \[design\]' "$work/wall.toml" ||
    fail "the case file has no soil, or no [design] table behind a #"

# Every key given: the text after "# " of each line that starts a key.
sed -E 's/^# (\[design\]|[A-Za-z_0-9]+ = )/\1/' "$work/wall.toml" >"$work/every.toml"
"$program" --case "$work/every.toml" --report "$work/every.html" >/dev/null 2>"$work/every.err" ||
    fail "every key given: status $? ($(head -n 1 "$work/every.err"))"
grep -q 'id="design-checks"' "$work/every.html" || fail "every key given: the report has no checks"
grep -q '^approach = "NTC2018"' "$work/every.toml" || fail "every key given: no NTC 2018 basis"

# A name that is taken, or a folder that is not there: refused.
cp "$work/wall.toml" "$work/before.toml"
ln -s "$work/nowhere.toml" "$work/link.toml"
for target in wall.toml link.toml missing/wall.toml; do
    status=0
    "$program" --new-case "$work/$target" >"$work/refused.out" 2>"$work/refused.err" || status=$?
    [ "$status" = 1 ] || fail "$target: status $status, not 1"
    [ "$(wc -l <"$work/refused.err")" = 1 ] || fail "$target: not one line on standard error"
    grep -q "^palancola: cannot write the case file to '$work/$target': " "$work/refused.err" ||
        fail "$target: $(cat "$work/refused.err")"
done
cmp -s "$work/wall.toml" "$work/before.toml" || fail "the file taken was changed"
[ -e "$work/nowhere.toml" ] && fail "a file was made through the link"
ls -A "$work" | grep -q '^\.' && fail "a temporary file was left: $(ls -A "$work" | grep '^\.')"

# Alone, or a usage error.
for arguments in "--report $work/r.html" "--case $work/wall.toml" "operand" "--new-case $work/second.toml"; do
    status=0
    # shellcheck disable=SC2086
    "$program" --new-case "$work/alone.toml" $arguments >/dev/null 2>"$work/alone.err" || status=$?
    [ "$status" = 2 ] || fail "--new-case $arguments: status $status, not 2"
    grep -q "^palancola: option stands alone: '--new-case'" "$work/alone.err" || fail "$arguments: $(head -n 1 "$work/alone.err")"
    [ -e "$work/alone.toml" ] && fail "--new-case $arguments: the file was written"
done
exit "$failures"
