#!/usr/bin/env bash
# The messages of standard error in the user's language: Italian with
# LANGUAGE=it over any locale but C, and with the locale it_IT.UTF-8;
# English with LC_ALL=C, which scripts keep. The screens and the exit status
# stay what they are in either language.
source "$(dirname "$0")/lib/piped.sh"

# name, environment, expected line of a missing case file, of an unknown option
check() {
    local name=$1 environment=$2 missing=$3 unknown=$4 status=0
    env -u LC_ALL -u LANG -u LANGUAGE -u LC_MESSAGES $environment "$program" --case "$work/nope.toml" \
        >/dev/null 2>"$work/$name.err" || status=$?
    [ "$status" = 1 ] || fail "$name: missing case file: exit status $status"
    [ "$(cat "$work/$name.err")" = "$missing" ] || fail "$name: missing case file says: $(cat "$work/$name.err")"
    status=0
    env -u LC_ALL -u LANG -u LANGUAGE -u LC_MESSAGES $environment "$program" --bogus >/dev/null 2>"$work/$name.err" ||
        status=$?
    [ "$status" = 2 ] || fail "$name: unknown option: exit status $status"
    [ "$(cat "$work/$name.err")" = "$unknown" ] || fail "$name: unknown option says: $(cat "$work/$name.err")"
}
name="'$work/nope.toml'"
english_missing="palancola: cannot read $name: No such file or directory"
english_unknown="palancola: unknown option '--bogus'
Try 'palancola --help' for more information."
italian_unknown="palancola: opzione sconosciuta '--bogus'
Per saperne di più: 'palancola --help'."
check c "LC_ALL=C LANGUAGE=it" "$english_missing" "$english_unknown"
check c_utf8 "LANG=C.UTF-8" "$english_missing" "$english_unknown"
# The reason of the failure is the C library's: Italian when its catalog is installed.
reason=$(LANGUAGE=it LANG=C.UTF-8 "$program" --case "$work/nope.toml" 2>&1 | sed 's/.*: //' || true)
check language "LANG=C.UTF-8 LANGUAGE=it" "palancola: non è stato possibile leggere $name: $reason" "$italian_unknown"

# An answer's warning, with its line and its layer, in Italian.
printf '%s\n' 1.5 8.4 7.8 7.2 2 '5 0 0.33 3.0 abc 0 100 18 20 100' '10 0 0.3 3.3 18 20 100 18 20 100' '' '' \
    >"$work/odd.in"
LANG=C.UTF-8 LANGUAGE=it "$program" <"$work/odd.in" >/dev/null 2>"$work/odd.err"
grep -qxF 'palancola: avviso: riga 6: strato 1: «Peso secco a sinistra»: «abc» è stato letto come 0; non contiene un numero' \
    "$work/odd.err" || fail "the answer's warning in Italian: $(head -n 1 "$work/odd.err")"

# A case file's faults at their line and column, in Italian; the place stays as it is.
printf '%s\n' 'anchor_depth = 1.5' 'excavation_depth = 8,4' >"$work/comma.toml"
status=0
LANG=C.UTF-8 LANGUAGE=it "$program" --case "$work/comma.toml" >/dev/null 2>"$work/comma.err" || status=$?
[ "$status" = 1 ] || fail "the case file's fault in Italian: exit status $status"
[ "$(cat "$work/comma.err")" = "palancola: $work/comma.toml:2:20: 8,4: il separatore decimale è il punto (8.4)" ] ||
    fail "the case file's fault in Italian: $(cat "$work/comma.err")"
printf '%s\n' 'anchor_depth = 1.5' 'bogus = 2' >"$work/unknown.toml"
LANG=C.UTF-8 LANGUAGE=it "$program" --case "$work/unknown.toml" >/dev/null 2>"$work/unknown.err" || true
grep -qxF "palancola: $work/unknown.toml:2:1: chiave sconosciuta 'bogus'" "$work/unknown.err" ||
    fail "the case file's unknown key in Italian: $(cat "$work/unknown.err")"
# A rule of the values, in Italian on standard error, and English in a
# study's row.
printf '%s\n' 'anchor_depth = 1.5' 'excavation_depth = 5.0' '[[soil]]' 'name = "sabbia"' 'bottom = 12.0' \
    'gamma = 18.0' 'gamma_sat = 16.0' 'c = 0.0' 'phi = 30.0' >"$work/rule.toml"
LANG=C.UTF-8 LANGUAGE=it "$program" --case "$work/rule.toml" >/dev/null 2>"$work/rule.err" || true
grep -qxF "palancola: $work/rule.toml:7:13: soil.1 (sabbia): gamma_sat = 16 è minore del peso di volume secco gamma = 18" \
    "$work/rule.err" || fail "the case's rule in Italian: $(cat "$work/rule.err")"
sed 's/^gamma_sat = 16.0/gamma_sat = 20.0/' "$work/rule.toml" >"$work/rule_base.toml"
printf 'soil.1.gamma_sat\n16\n' | LANG=C.UTF-8 LANGUAGE=it "$program" --case "$work/rule_base.toml" --batch \
    >"$work/rule_rows.csv" 2>/dev/null || true
grep -qF ",soil.1 (sabbia): gamma_sat = 16 is below the dry unit weight gamma = 18," "$work/rule_rows.csv" ||
    fail "the case's rule in a study's row is not English: $(cat "$work/rule_rows.csv")"
# A study's line without a number: Italian on standard error, English in its row.
printf '1.5 x\n' | LANG=C.UTF-8 LANGUAGE=it "$program" --batch >"$work/line_rows.csv" 2>"$work/line.err" || true
grep -qxF 'palancola: riga 1: campo 2 (Lunghezza palo Ia ipotesi): nessun numero' "$work/line.err" ||
    fail "a study line's fault in Italian: $(cat "$work/line.err")"
grep -qF ',field 2 (Lunghezza palo Ia ipotesi): no number,' "$work/line_rows.csv" ||
    fail "a study line's fault in its row is not English: $(cat "$work/line_rows.csv")"
# A sweep's key given twice, in Italian.
printf 'soil.1.gamma, soil.1.gamma\n18,18\n' | LANG=C.UTF-8 LANGUAGE=it "$program" --case "$work/rule_base.toml" \
    --batch >/dev/null 2>"$work/twice.err" || true
grep -qxF "palancola: lo standard input:1:14: chiave 'soil.1.gamma' data due volte, la prima nella colonna 1" "$work/twice.err" ||
    fail "a sweep's key given twice in Italian: $(cat "$work/twice.err")"

# The locale itself, as an Italian user has it.
if locale -a 2>/dev/null | grep -qix 'it_IT.utf-\?8'; then
    check locale "LANG=it_IT.UTF-8" "palancola: non è stato possibile leggere $name: $reason" "$italian_unknown"
elif [ "${CI:-}" = true ]; then
    fail "the locale it_IT.UTF-8 is missing (localedef -i it_IT -c -f UTF-8 it_IT.UTF-8)"
else
    [ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
    echo "messages_language: skipped the locale it_IT.UTF-8, which is not installed" >&2
    exit 77
fi

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "messages_language: ok"
