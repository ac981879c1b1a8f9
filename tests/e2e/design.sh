#!/usr/bin/env bash
# --design FILE: the [design] table of a TOML file asks for the design
# checks.
#  - a file with a fault is one line "palancola: FILE:LINE:COLUMN: ..." on
#    standard error and status 1, before any question is asked;
#  - --design without an output that shows the checks is a usage error;
#  - with a good file the dialogue's bytes are those of a run without it,
#    the report holds "4. Verifiche", and the diagrams keep their columns
#    and gain the four pressures of each side;
#  - a study's rows keep their cells and gain the design's columns after
#    them, empty on a line that holds no case;
#  - a case file's own [design] table under NTC 2018: combination 2 is the
#    dialogue's run of the soil with tan phi' and c' divided by 1.25, by
#    hand; with Ka and Kp given as numbers it is not analysed, and says why;
#    without --report or --diagrams a warning says it goes unchecked.
source "$(dirname "$0")/lib/piped.sh"
golden_in=$tests_dir/golden/worked_example.in
golden_out=$tests_dir/golden/worked_example.out

cat >"$work/good.toml" <<'TOML'
# The worked example's section and anchors.
[design]
approach = "none"
anchor_spacing = 2.4
anchor_inclination = 15
anchor_resistance = 400
fy = 355
W = 1300
A_v = 70
EI = 56000
TOML

# bad <name> <expected line of standard error> <file content>
bad() {
    local name=$1 expected=$2 status=0
    printf '%s\n' "$3" >"$work/$name.toml"
    "$program" --design "$work/$name.toml" --report "$work/$name.html" <"$golden_in" >"$work/$name.out" \
        2>"$work/$name.err" || status=$?
    [ "$status" = 1 ] || fail "$name: exit status $status, not 1"
    [ -s "$work/$name.out" ] && fail "$name: the dialogue ran"
    [ -e "$work/$name.html" ] && fail "$name: a report was written"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on standard error: $(cat "$work/$name.err")"
    grep -qxF "palancola: $work/$name.toml:$expected" "$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
}
bad unknown_key "3:1: unknown key 'fyk' in [design]" $'[design]\nfy = 355\nfyk = 355'
bad string_for_number "2:6: design.fy must be a number" $'[design]\nfy = "355"'
bad negative "2:6: design.EI must be above 0" $'[design]\nEI = -1'
bad approach "2:12: design.approach must be \"none\" or \"NTC2018\"" $'[design]\napproach = "EC7"'
bad factor_without_basis "2:12: design.gamma_G1 applies only with approach = \"NTC2018\"" $'[design]\ngamma_G1 = 1.3'
bad factor_below_one "3:12: design.gamma_G1 must be at least 1" $'[design]\napproach = "NTC2018"\ngamma_G1 = 0.9'
bad pile "2:8: design.pile must be \"optimized\", \"trial1\", \"trial2\" or \"trial3\"" $'[design]\npile = "trial4"'
bad beta "2:10: design.beta_B must lie above 0 and at most 1" $'[design]\nbeta_B = 1.2'
bad steep_anchor "2:22: design.anchor_inclination must be below 90" $'[design]\nanchor_inclination = 90'
bad fraction "2:22: design.embedment_fraction must be at most 1" $'[design]\nembedment_fraction = 1.5'
bad negative_floor "2:20: design.excavation_depth must be at least 0" $'[design]\nexcavation_depth = -1'
bad other_table "1:2: a design file holds the [design] table alone, not 'wall'" $'[wall]\nanchor = 1.5\n[design]'
bad syntax "2:6: Error while parsing value: could not determine value type" $'[design]\nfy = = 3'
status=0
printf '# nothing\n' >"$work/no_table.toml"
"$program" --design "$work/no_table.toml" --report "$work/x.html" <"$golden_in" >/dev/null 2>"$work/no_table.err" || status=$?
[ "$status" = 1 ] || fail "no [design]: exit status $status"
grep -qxF "palancola: $work/no_table.toml: no [design] table" "$work/no_table.err" || fail "no [design]: $(cat "$work/no_table.err")"
status=0
"$program" --design "$work/missing.toml" --report "$work/x.html" <"$golden_in" >/dev/null 2>"$work/missing.err" || status=$?
[ "$status" = 1 ] || fail "missing file: exit status $status"
grep -qxF "palancola: cannot read '$work/missing.toml': No such file or directory" "$work/missing.err" ||
    fail "missing file: $(cat "$work/missing.err")"

# Without an output the checks would be lost.
status=0
"$program" --design "$work/good.toml" <"$golden_in" >/dev/null 2>"$work/usage.err" || status=$?
[ "$status" = 2 ] || fail "--design alone: exit status $status, not 2"
grep -qxF "palancola: option needs --report, --diagrams or --batch: '--design'" "$work/usage.err" ||
    fail "--design alone: $(cat "$work/usage.err")"

# A good file: the dialogue unchanged, the report's checks, the diagrams'
# columns kept and four more.
status=0
"$program" --design "$work/good.toml" --report "$work/good.html" --diagrams "$work/good.csv" <"$golden_in" \
    >"$work/good.out" 2>"$work/good.err" || status=$?
[ "$status" = 0 ] || fail "good: exit status $status: $(cat "$work/good.err")"
[ -s "$work/good.err" ] && fail "good: wrote to standard error: $(cat "$work/good.err")"
cmp -s "$work/good.out" "$golden_out" || fail "good: the dialogue's output changed"
grep -q '<h2>4. Verifiche</h2>' "$work/good.html" || fail "good: no checks in the report"
grep -q '<td class="status ok"><b>OK</b></td>' "$work/good.html" || fail "good: no check passed"
"$program" --diagrams "$work/plain.csv" <"$golden_in" >/dev/null
cut -d, -f1-13 "$work/good.csv" | cmp -s - "$work/plain.csv" || fail "good: the diagrams' columns changed"
head -n 1 "$work/good.csv" | grep -q ',left_earth_pressure_kPa,left_pore_pressure_kPa,right_earth_pressure_kPa,right_pore_pressure_kPa$' ||
    fail "good: no pressures of each side"

# A study: the legacy cells, then the design's; a bad line's design cells empty.
tr '\n' ' ' <"$golden_in" | sed 's/ *$//' >"$work/study.txt"
printf '\n1.5 8 7 6\n' >>"$work/study.txt"
"$program" --batch -j 1 "$work/study.txt" >"$work/plain_rows.csv" 2>/dev/null || true
status=0
"$program" --batch -j 1 --design "$work/good.toml" "$work/study.txt" >"$work/rows.csv" 2>"$work/rows.err" || status=$?
[ "$status" = 1 ] || fail "study: exit status $status, not 1 (one bad line)"
legacy_columns=$(head -n 1 "$work/plain_rows.csv" | awk -F, '{ print NF }')
cut -d, -f1-"$legacy_columns" "$work/rows.csv" | cmp -s - "$work/plain_rows.csv" || fail "study: the legacy cells changed"
awk -F, -v n="$legacy_columns" '
    NR == 1 { for (i = n + 1; i <= NF; i++) column[$i] = i; if ($(n + 1) != "design_excavation_depth_m") print "header: " $0; next }
    NR == 2 {
        if ($(column["design_length_m"]) != 8.05) print "design length " $(column["design_length_m"])
        if ($(column["design_excavation_depth_m"]) != 5) print "floor " $(column["design_excavation_depth_m"])
        if ($(column["design_anchor_utilisation"]) == "") print "no anchor utilisation"
        if ($(column["design_deflection_max_mm"]) == "") print "no deflection"
    }
    NR == 3 { for (i = n + 1; i <= NF; i++) if ($i != "") print "a bad line has design cell " i ": " $i }
' "$work/rows.csv" >"$work/rows.faults"
[ -s "$work/rows.faults" ] && fail "study: $(cat "$work/rows.faults")"

# Nothing of a design file reaches the terminal raw: its name and an
# unknown key with control bytes are quoted as the shell writes them.
name=$(printf 'bad\nname\033[31m.toml')
printf '[design]\n"ab\\u001b[31m\\u0007" = 1\n' >"$work/$name"
"$program" --design "$work/$name" --report "$work/x.html" <"$golden_in" >/dev/null 2>"$work/raw.err" &&
    fail "a design file with an unknown key: accepted"
[ "$(wc -l <"$work/raw.err")" = 1 ] || fail "a design file's fault: not one line: $(cat -v "$work/raw.err")"
LC_ALL=C grep -q "$(printf '[\001-\010\016-\037\177]')" "$work/raw.err" &&
    fail "a design file's fault: control bytes raw: $(cat -v "$work/raw.err")"
grep -qF "unknown key ''ab'\$'\\033''[31m'\$'\\a'' in [design]" "$work/raw.err" ||
    fail "a design file's fault: the key not quoted: $(cat -v "$work/raw.err")"

# A case file with its [design] table.
write_case() {  # <file> <phi> <c> [design table lines...]
    local file=$1 phi=$2 c=$3
    shift 3
    printf '%s\n' 'anchor_depth = 1.5' 'excavation_depth = 5.0' 'trial_lengths = [8.4, 7.8, 7.2]' '[[soil]]' \
        'name = "sabbia"' 'bottom = 16.0' 'gamma = 18.0' 'gamma_sat = 20.0' "c = $c" "phi = $phi" "$@" >"$file"
}
write_case "$work/ntc.toml" 32.0 5.0 '[design]' 'approach = "NTC2018"' 'overdig = 0' 'pile_length = 12'
phi_d=$(python3 -c 'import math; print(repr(math.degrees(math.atan(math.tan(math.radians(32.0)) / 1.25))))')
write_case "$work/by_hand.toml" "$phi_d" 4.0
status=0
"$program" --case "$work/ntc.toml" --report "$work/ntc.html" >/dev/null 2>"$work/ntc.err" || status=$?
[ "$status" = 0 ] || fail "NTC case: exit status $status: $(cat "$work/ntc.err")"
"$program" --case "$work/by_hand.toml" --answers | "$program" | tr -d '\r' >"$work/by_hand.out"
hand_length=$(awk -F': *' '/^Lunghezza palo ottimizzato/ { print $2; exit }' "$work/by_hand.out")
hand_anchor=$(awk -F': *' '/^Forza ancoraggio/ { print $2; exit }' "$work/by_hand.out")
# The second combination's column of the report's table of combinations.
combination2() {
    python3 - "$1" "$2" <<'PY'
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
table = page[page.index('id="design-combinations"'):]
table = table[:table.index("</table>")]
for row in re.findall(r"<tr>(.*?)</tr>", table, re.S):
    cells = [html.unescape(re.sub(r"<[^>]+>", "", c)) for c in re.findall(r"<t[hd][^>]*>(.*?)</t[hd]>", row, re.S)]
    if cells[0].startswith(sys.argv[2]):
        print(cells[2])
PY
}
[ "$(combination2 "$work/ntc.html" 'Lunghezza teorica')" = "$hand_length" ] ||
    fail "NTC case: combination 2's length $(combination2 "$work/ntc.html" 'Lunghezza teorica'), by hand $hand_length"
[ "$(combination2 "$work/ntc.html" 'Forza di ancoraggio')" = "$hand_anchor" ] ||
    fail "NTC case: combination 2's anchor $(combination2 "$work/ntc.html" 'Forza di ancoraggio'), by hand $hand_anchor"
grep -q 'Lunghezza di progetto</th>.*><b>OK</b></td>' "$work/ntc.html" || fail "NTC case: no design length"
# Without an output that shows the checks, the table is said to go
# unchecked; the blocks and the status are those of the case alone.
status=0
"$program" --case "$work/ntc.toml" >"$work/unshown.out" 2>"$work/unshown.err" || status=$?
[ "$status" = 0 ] || fail "case without an output: exit status $status"
[ "$(cat "$work/unshown.err")" = "palancola: warning: the [design] table of '$work/ntc.toml' is not checked: its checks are shown by --report or --diagrams" ] ||
    fail "case without an output: said '$(cat "$work/unshown.err")'"
"$program" --case "$work/ntc.toml" --report "$work/shown.html" >"$work/shown.out" 2>"$work/shown.err" ||
    fail "case with a report: failed"
cmp -s "$work/unshown.out" "$work/shown.out" || fail "case without an output: other result blocks"
[ -s "$work/shown.err" ] && fail "case with a report: said $(cat "$work/shown.err")"

# A study of the case's keys: each row's design is its own case's, with its
# own combination 2; the base case's row holds the report's design length.
report_length=$(grep -o 'L = [0-9.]* m; governa la combinazione' "$work/ntc.html" | sed 's/L = \([0-9.]*\) m.*/\1/')
printf 'soil.1.phi\n32.0\n28.0\n' >"$work/sweep.csv"
status=0
"$program" --case "$work/ntc.toml" --batch "$work/sweep.csv" >"$work/sweep_rows.csv" 2>"$work/sweep.err" || status=$?
[ "$status" = 0 ] || fail "sweep: exit status $status: $(cat "$work/sweep.err")"
awk -F, -v expected="$report_length" '
    NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    NR == 2 && $(column["design_length_m"]) + 0 != expected + 0 { print "base row: " $(column["design_length_m"]) " for " expected }
    NR == 3 && !($(column["design_length_m"]) + 0 > expected + 0) { print "weaker soil, no longer pile: " $(column["design_length_m"]) }
' "$work/sweep_rows.csv" >"$work/sweep.faults"
[ -n "$report_length" ] || fail "sweep: no design length in the report"
[ -s "$work/sweep.faults" ] && fail "sweep: $(cat "$work/sweep.faults")"
status=0
"$program" --case "$work/ntc.toml" --batch --design "$work/good.toml" "$work/sweep.csv" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--case --batch with --design: exit status $status"

# Ka and Kp as numbers: no combination 2, and the reason.
sed 's/^phi = .*/ka = 0.3\nkp = 3.3/' "$work/ntc.toml" >"$work/given.toml"
"$program" --case "$work/given.toml" --report "$work/given.html" >/dev/null 2>&1 || fail "case with Ka, Kp: failed"
grep -q 'non verificato</b>: combinazione 2 (A2+M2+R1): non analizzata: il terreno 1 (sabbia) ha Ka e Kp dati come numeri' "$work/given.html" ||
    fail "case with Ka, Kp: no reason"

# The floor is the case's own; --design is not for a case file.
write_case "$work/floor.toml" 32.0 5.0 '[design]' 'excavation_depth = 4.0'
status=0
"$program" --case "$work/floor.toml" --report "$work/x.html" >"$work/floor.out" 2>"$work/floor.err" || status=$?
[ "$status" = 1 ] || fail "case with a floor in [design]: exit status $status"
[ -s "$work/floor.out" ] && fail "case with a floor in [design]: results written"
grep -qxF "palancola: $work/floor.toml:12:20: design.excavation_depth: the floor is the case's excavation_depth" \
    "$work/floor.err" || fail "case with a floor in [design]: $(cat "$work/floor.err")"
status=0
"$program" --case "$work/ntc.toml" --design "$work/good.toml" --report "$work/x.html" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--case with --design: exit status $status"

exit "$failures"
