#!/usr/bin/env bash
# Results that are not a design, named where they are shown: in the study
# rows' warnings column with a count on standard error (the exit status
# unchanged), on standard error after the dialogue's screens, and in the
# report's box Avvertenze. Hand-made walls from the worked example; the
# examples themselves give no warning anywhere.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples

layer1='5 0 0.33 3.0 0 0 100 18 20 100'
layer2='10 0 0.3 3.3 18 20 100 18 20 100'
# The worked example; without passive soil in layer 2 (no toe in the
# profile); with trials of 6 m (shorter than the free-earth length), 20 m
# (the profile is 15 m) and the right water table of layer 2 at 5 m; with a
# first trial at the anchor (an infinite anchor force).
cat >"$work/study.txt" <<STUDY
1.5 8.4 7.8 7.2 2 $layer1 $layer2
1.5 8.4 7.8 7.2 2 $layer1 10 0 0.3 3.3 0 0 100 18 20 100
1.5 8.4 6 20 2 $layer1 10 0 0.3 3.3 18 20 100 18 20 5
1.5 1.5 7.8 7.2 2 $layer1 $layer2
STUDY
status=0
"$program" --batch "$work/study.txt" >"$work/study.csv" 2>"$work/study.err" || status=$?
[ "$status" = 0 ] || fail "--batch: exit status $status"
head -n 1 "$work/study.csv" | grep -q ',error,warnings$' || fail "--batch: no warnings column after error"
cat >"$work/expected.rows" <<'ROWS'
1,
2,optimized:no_embedment;trial1:negative_toe_force;trial2:negative_toe_force;trial3:negative_toe_force
3,trial2:negative_toe_force;trial3:beyond_profile;right:water_table_differs
4,trial1:not_finite
ROWS
awk -F, -v OFS=, 'NR > 1 { print $1, $51 }' "$work/study.csv" | diff "$work/expected.rows" - >&2 ||
    fail "--batch: warnings differ"
[ "$(cat "$work/study.err")" = "palancola: 3 of 4 cases have warnings" ] ||
    fail "--batch: standard error '$(cat "$work/study.err")'"

# The third wall in the dialogue: the transcript, then the warnings.
sed -n 3p "$work/study.txt" | tr ' ' '\n' >"$work/third.in"
"$program" --report "$work/third.html" <"$work/third.in" >"$work/third.out" 2>"$work/third.err" ||
    fail "dialogue: exit status $?"
cat >"$work/expected.err" <<'ERR'
palancola: warning: second trial (6 m): the toe force is negative (-32.512 kN/m): shorter than the free-earth length, the wall is not in equilibrium at this length
palancola: warning: third trial (20 m): longer than the profile (15 m): its values are no design
palancola: warning: the water table on the right side is at 100 m in layer 1 but at 5 m in layer 2; the method takes each layer's own table, so check that one table was not meant
ERR
diff "$work/expected.err" "$work/third.err" >&2 || fail "dialogue: standard error differs"
"$program" <"$work/third.in" >"$work/both.txt" 2>&1
cmp -s "$work/both.txt" <(cat "$work/third.out" "$work/expected.err") ||
    fail "dialogue: the warnings do not follow the screens"
expect_warning_box "$work/third.html" \
    "IIa ipotesi (6 m): forza al piede negativa (-32.512 kN/m). Più corto della lunghezza ad appoggio libero, il palo non è in equilibrio a questa lunghezza." \
    "IIIa ipotesi (20 m): più lungo del profilo (15 m); i suoi valori non sono un progetto." \
    "Falda sul lato destro: a 100 m nello strato 1, ma a 5 m nello strato 2. Il metodo legge la falda strato per strato: verificare che non si intendesse una sola falda."
# The box stands above the results.
[ "$(grep -n 'id="warnings"' "$work/third.html" | cut -d: -f1)" -lt "$(grep -n 'id="block-values"' "$work/third.html" | cut -d: -f1)" ] ||
    fail "the box is not above the results"

# The second wall: no embedment, said in the dialogue and the report too.
sed -n 2p "$work/study.txt" | tr ' ' '\n' | "$program" --report "$work/second.html" >/dev/null 2>"$work/second.err"
grep -qxF "palancola: warning: optimized pile: no embedment found inside the profile (the search ran out of nodes): its values are no design" \
    "$work/second.err" || fail "no embedment: standard error '$(cat "$work/second.err")'"
grep -qF "<li>Palo ottimizzato: nessuna infissione trovata dentro il profilo" "$work/second.html" ||
    fail "no embedment: not in the report"
sed -n 4p "$work/study.txt" | tr ' ' '\n' | "$program" 2>&1 >/dev/null |
    grep -qxF "palancola: warning: first trial (1.5 m): a value of its results is not finite" ||
    fail "not finite: not on standard error"

# The examples: no warning on standard error, in the report or in a row.
for input in "$examples"/*.in; do
    name=$(basename "$input" .in)
    "$program" --report "$work/$name.html" <"$input" >/dev/null 2>"$work/$name.err"
    [ -s "$work/$name.err" ] && fail "$name: standard error '$(cat "$work/$name.err")'"
    grep -q 'class="warnings"' "$work/$name.html" && fail "$name: a box of warnings in the report"
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$input" | tr '\n' ' ' | "$program" --batch >"$work/$name.csv" 2>"$work/$name.batch.err"
    [ -s "$work/$name.batch.err" ] && fail "$name: --batch wrote '$(cat "$work/$name.batch.err")'"
    [ "$(tail -n 1 "$work/$name.csv" | cut -d, -f51)" = "" ] || fail "$name: warnings in its row"
done

[ "$failures" = 0 ] && echo "result warnings: all cases pass"
exit "$failures"
