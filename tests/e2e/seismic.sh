#!/usr/bin/env bash
# A case file's [seismic] table asks for the seismic check (SLV) beside the
# static combinations of its [design] table.
#  - the report gains the section of the seismic check, and the SLV column
#    among the combinations;
#  - a study of the case's keys gains the seismic columns after the
#    design's others, and a _governing column may read SLV;
#  - a soil that cannot stand under kh is one line on standard error at its
#    phi, status 1, no report; so is a fault of the table.
source "$(dirname "$0")/lib/piped.sh"

write_case() {  # <file> <phi> [lines of the [seismic] table...]
    local file=$1 phi=$2
    shift 2
    printf '%s\n' 'anchor_depth = 1.5' 'excavation_depth = 6.0' 'water_depth_behind = 2.0' 'water_depth_front = 4.0' \
        '[[soil]]' 'name = "sabbia"' 'bottom = 20.0' 'gamma = 18.0' 'gamma_sat = 20.0' 'c = 0.0' "phi = $phi" \
        '[design]' 'approach = "NTC2018"' 'anchor_spacing = 2.4' 'anchor_resistance = 900' 'fy = 355' \
        'section_class = 2' 'W = 2500' 'A_v = 80' '[seismic]' "$@" >"$file"
}
write_case "$work/slv.toml" 34.0 'a_g = 0.15' 'S_S = 1.2' 'alpha = 0.8'
status=0
"$program" --case "$work/slv.toml" --report "$work/slv.html" >/dev/null 2>"$work/slv.err" || status=$?
[ "$status" = 0 ] || fail "seismic case: exit status $status: $(cat "$work/slv.err")"
grep -q '<h2>5. Verifica sismica (SLV)</h2>' "$work/slv.html" || fail "seismic case: no seismic section"
grep -q '<th class="pile">SLV</th>' "$work/slv.html" || fail "seismic case: no SLV among the combinations"
grep -q 'id="seismic-soils"' "$work/slv.html" || fail "seismic case: no seismic coefficients"
grep -q 'Acqua davanti alla paratia sotto sisma (SLV)' "$work/slv.html" || fail "seismic case: no water in front"
# The box of what is not checked no longer lists the seismic check, which
# a wall without [seismic] still finds there.
grep -q 'id="design-limits"' "$work/slv.html" || fail "seismic case: no box of the limits"
grep -q 'la combinazione sismica (NTC 2018 §7.11)' "$work/slv.html" && fail "seismic case: the limits still list the seismic check"
grep -q 'e combinazione sismica SLV (sezione 5)' "$work/slv.html" || fail "seismic case: the basis note does not name SLV"
sed '/^\[seismic\]/,$d' "$work/slv.toml" >"$work/static.toml"
"$program" --case "$work/static.toml" --report "$work/static.html" >/dev/null 2>&1 || fail "static case: failed"
grep -q 'la combinazione sismica (NTC 2018 §7.11)' "$work/static.html" || fail "static case: the limits do not list the seismic check"

# A study of phi: the seismic columns after every other, each row's own.
printf 'soil.1.phi\n34.0\n30.0\n' >"$work/sweep.csv"
status=0
"$program" --case "$work/slv.toml" --batch "$work/sweep.csv" >"$work/rows.csv" 2>"$work/rows.err" || status=$?
[ "$status" = 0 ] || fail "sweep: exit status $status: $(cat "$work/rows.err")"
head -n 1 "$work/rows.csv" |
    grep -q ',design_moment_comb2_kNm,design_slv_kh_active,design_slv_kh_passive,design_slv_theoretical_length_m,design_slv_anchor_axial_kN,design_slv_moment_kNm,design_slv_shear_kN,design_slv_free_length_m,design_slv_status$' ||
    fail "sweep: header $(head -n 1 "$work/rows.csv")"
awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    {
        # kh = 0.8 · 1.2 · 0.15 behind, 1.2 · 0.15 in front.
        if ($(column["design_slv_kh_active"]) != 0.144) print "row " NR ": kh behind " $(column["design_slv_kh_active"])
        if ($(column["design_slv_kh_passive"]) != 0.18) print "row " NR ": kh in front " $(column["design_slv_kh_passive"])
        if ($(column["design_slv_theoretical_length_m"]) == "") print "row " NR ": no SLV length"
        if ($(column["design_slv_status"]) == "") print "row " NR ": no SLV status"
        if ($(column["design_moment_governing"]) != "SLV") print "row " NR ": moment governed by " $(column["design_moment_governing"])
        toe[NR] = $(column["design_slv_theoretical_length_m"])
    }
    END { if (!(toe[3] + 0 > toe[2] + 0)) print "weaker soil, no longer SLV toe: " toe[3] " against " toe[2] }
' "$work/rows.csv" >"$work/rows.faults"
[ -s "$work/rows.faults" ] && fail "sweep: $(cat "$work/rows.faults")"

# bad <name> <expected line of standard error> <case file written by write_case's arguments>
bad() {
    local name=$1 expected=$2 status=0
    shift 2
    write_case "$work/$name.toml" "$@"
    "$program" --case "$work/$name.toml" --report "$work/$name.html" >/dev/null 2>"$work/$name.err" || status=$?
    [ "$status" = 1 ] || fail "$name: exit status $status, not 1"
    [ -e "$work/$name.html" ] && fail "$name: a report was written"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on standard error: $(cat "$work/$name.err")"
    grep -qxF "palancola: $work/$name.toml:$expected" "$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
}
# a_max 0.6: kh 0.6 behind, tan θ = 2 · 0.6 below the water, θ = 50.19°.
bad cannot_stand "11:7: soil.1 (sabbia): phi = 34.0 is below theta = 50.19 degrees of the earthquake (kh = 0.600, behind the wall, below the water table): the soil cannot stand under kh" 34.0 'a_max = 0.6'
bad both_accelerations "22:9: seismic.a_max is the site's peak acceleration given: not beside a_g, S_S and S_T, from which it is calculated" 34.0 'a_g = 0.2' 'a_max = 0.3'
bad displacement "22:7: seismic.u_s = 0.050 m is above 0.005·H = 0.030 m (H = 6.000 m, the excavation depth)" 34.0 'a_max = 0.2' 'u_s = 0.05' 'beta = 0.7'

exit "$failures"
