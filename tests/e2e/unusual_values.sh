#!/usr/bin/env bash
# Values outside the ranges in which such walls are built (a unit slipped),
# from a table of cases: each warned of on standard error, in the report's
# box Avvertenze and in the study rows' warnings column, the values used as
# given; a side of the dialogue's layers that holds no soil (the excavation,
# with or without water standing in it) is not warned of, nor is any
# example.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples
quay=$examples/quay_wall.toml
worked='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'

# The worked example as a study line with field n set to value.
answers() { awk -v n="$1" -v value="$2" '{ $n = value; print }' <<<"$worked"; }
# The quay wall with key set to value: in soil n, or at the top for n 0.
case_file() {
    awk -v n="$1" -v key="$2" -v value="$3" '
        /^\[\[soil\]\]/ { soil++ }
        soil == n && $1 == key && $2 == "=" { $0 = key " = " value }
        { print }' "$quay"
}

# check <name> <stderr line> <row code> <report item>, after the run of
# $work/in.txt (answers) or $work/case.toml into $work/run.err,
# $work/run.html and $work/run.csv.
check() {
    grep -qxF "palancola: warning: $2" "$work/run.err" || fail "$1: standard error $(cat "$work/run.err")"
    tail -n 1 "$work/run.csv" | awk -F, '{ print $NF }' | tr ';' '\n' | grep -qxF "$3" ||
        fail "$1: warnings cell $(tail -n 1 "$work/run.csv" | awk -F, '{ print $NF }')"
    grep -qxF "<li>$4</li>" "$work/run.html" || fail "$1: the report's box $(sed -n '/<aside/,/<\/aside>/p' "$work/run.html")"
}
outside=", the range of such walls: check its unit"
beyond=", the most for such walls: check its unit"
fuori="verificare l&#39;unità di misura (il valore è usato come inserito)."

while IFS='|' read -r field value line code item; do
    answers "$field" "$value" >"$work/line.txt"
    tr ' ' '\n' <"$work/line.txt" >"$work/in.txt"
    "$program" --report "$work/run.html" <"$work/in.txt" >/dev/null 2>"$work/run.err" || fail "field $field: status $?"
    "$program" --batch "$work/line.txt" >"$work/run.csv" 2>/dev/null || fail "field $field: --batch status $?"
    check "field $field = $value" "$line" "$code" "$item"
done <<TABLE
1|61|anchor depth = 61 m exceeds 60 m$beyond|anchor_depth:outside_usual_range|Profondità dell&#39;ancoraggio = 61 m, oltre i 60 m delle paratie di questo tipo: $fuori
2|84|first trial length = 84 m exceeds 60 m$beyond|trial_lengths.1:outside_usual_range|Lunghezza palo Ia ipotesi = 84 m, oltre i 60 m delle paratie di questo tipo: $fuori
16|100|profile depth = 105 m exceeds 60 m$beyond|profile_depth:outside_usual_range|Profondità del profilo = 105 m, oltre i 60 m delle paratie di questo tipo: $fuori
17|250|layer 2: cohesion = 250 kN/m2 (characteristic) exceeds 200 kN/m2$beyond|layer.2.c:outside_usual_range|Strato 2: coesione = 250 kN/m² (valore caratteristico), oltre i 200 kN/m² delle paratie di questo tipo: $fuori
20|9.5|layer 2: dry unit weight on the left = 9.5 kN/m3 (characteristic) lies outside 10 to 25 kN/m3$outside|layer.2.gamma_left:outside_usual_range|Strato 2: peso secco a sinistra = 9.5 kN/m³ (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 10 a 25 kN/m³: $fuori
21|12|layer 2: saturated unit weight on the left = 12 kN/m3 (characteristic) lies outside 15 to 25 kN/m3$outside|layer.2.gamma_sat_left:outside_usual_range|Strato 2: peso saturo a sinistra = 12 kN/m³ (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 15 a 25 kN/m³: $fuori
23|1800|layer 2: dry unit weight on the right = 1800 kN/m3 (characteristic) lies outside 10 to 25 kN/m3$outside|layer.2.gamma_right:outside_usual_range|Strato 2: peso secco a destra = 1800 kN/m³ (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 10 a 25 kN/m³: $fuori
TABLE

while IFS='|' read -r soil key value line code item; do
    case_file "$soil" "$key" "$value" >"$work/case.toml"
    "$program" --case "$work/case.toml" --report "$work/run.html" >/dev/null 2>"$work/run.err" ||
        fail "$key = $value: status $? $(cat "$work/run.err")"
    printf 'water_depth_front\n3\n' | "$program" --case "$work/case.toml" --batch >"$work/run.csv" 2>/dev/null ||
        fail "$key = $value: --batch status $?"
    check "$key = $value" "$line" "$code" "$item"
done <<TABLE
2|gamma|9|soil 2 (sabbia): gamma = 9 kN/m3 (characteristic) lies outside 10 to 25 kN/m3$outside|soil.2.gamma:outside_usual_range|Terreno 2 (sabbia): γ = 9 kN/m³ (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 10 a 25 kN/m³: $fuori
2|gamma_sat|26|soil 2 (sabbia): gamma_sat = 26 kN/m3 (characteristic) lies outside 15 to 25 kN/m3$outside|soil.2.gamma_sat:outside_usual_range|Terreno 2 (sabbia): γ saturo = 26 kN/m³ (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 15 a 25 kN/m³: $fuori
3|c|250|soil 3 (argilla): c = 250 kN/m2 (characteristic) exceeds 200 kN/m2$beyond|soil.3.c:outside_usual_range|Terreno 3 (argilla): c′ = 250 kN/m² (valore caratteristico), oltre i 200 kN/m² delle paratie di questo tipo: $fuori
2|phi|12.5|soil 2 (sabbia): phi = 12.5 degrees (characteristic) lies outside 15 to 45 degrees$outside|soil.2.phi:outside_usual_range|Terreno 2 (sabbia): φ′ = 12.5° (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 15 a 45°: $fuori
1|phi|46|soil 1 (riporto): phi = 46 degrees (characteristic) lies outside 15 to 45 degrees$outside|soil.1.phi:outside_usual_range|Terreno 1 (riporto): φ′ = 46° (valore caratteristico), fuori dall&#39;intervallo delle paratie di questo tipo, da 15 a 45°: $fuori
3|bottom|61|soil 3 (argilla): bottom = 61 m exceeds 60 m$beyond|soil.3.bottom:outside_usual_range|Terreno 3 (argilla): fondo = 61 m, oltre i 60 m delle paratie di questo tipo: $fuori
TABLE
# The ends of a range are inside it: a profile 60 m deep.
case_file 3 bottom 0.6e2 >"$work/case.toml"
"$program" --case "$work/case.toml" >/dev/null 2>"$work/run.err"
grep -q 'bottom' "$work/run.err" && fail "a depth of 60 m warned of: $(cat "$work/run.err")"

# A wall in centimetres: every depth warned of, and its forces, written
# with a "%", too.
sed -E 's/^(anchor_depth|excavation_depth|water_depth_behind|water_depth_front|bottom) = ([0-9.]+)/\1 = \2e2/;
        s/^trial_lengths = \[13.0\]/trial_lengths = [1300]/' "$quay" >"$work/cm.toml"
"$program" --case "$work/cm.toml" >"$work/cm.out" 2>"$work/cm.err" || fail "centimetres: status $?"
grep -q '%' "$work/cm.out" || fail "centimetres: no value written with a %"
diff - <(sed 's/^palancola: warning: //' "$work/cm.err") >&2 <<ERR || fail "centimetres: standard error differs"
anchor depth = 150 m exceeds 60 m$beyond
excavation depth = 700 m exceeds 60 m$beyond
first trial length = 1300 m exceeds 60 m$beyond
soil 3 (argilla): bottom = 2400 m exceeds 60 m$beyond
optimized pile: a length or a force of its results is too wide for its field (shown behind a '%'): no wall of this kind has one, so check the data
first trial (1300 m): a length or a force of its results is too wide for its field (shown behind a '%'): no wall of this kind has one, so check the data
ERR

# No soil on a side of the dialogue's layers: dry weight 0 with a saturated
# one of 0, or of 10 for water standing in the excavation. Neither warns.
for saturated in 0 10; do
    answers 11 "$saturated" | tr ' ' '\n' | "$program" >/dev/null 2>"$work/side.err"
    grep -q 'unit weight' "$work/side.err" && fail "no soil, saturated weight $saturated: $(cat "$work/side.err")"
done
# The examples, as answers and as case files: no warning.
for input in "$examples"/*.in "$examples"/*.toml; do
    case $input in
    *.in) "$program" <"$input" >/dev/null 2>"$work/example.err" ;;
    *) "$program" --case "$input" >/dev/null 2>"$work/example.err" ;;
    esac
    [ -s "$work/example.err" ] && fail "$(basename "$input"): standard error $(cat "$work/example.err")"
done

[ "$failures" = 0 ] && echo "unusual values: all cases pass"
exit "$failures"
