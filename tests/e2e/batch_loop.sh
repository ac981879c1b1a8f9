#!/usr/bin/env bash
# The parametric study of the guide, examples/anchor_study.sh: one run of the
# program per anchor depth, its values read back from the result blocks. Its
# table must be the one known from running it, must agree with the published
# dry sand example at that example's anchor depth, and must pass the texts
# "NAN" and "%..." through unchanged.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples

# expect <name> <expected table>: the study's output in $work/<name>.tsv.
expect() {
    printf '%s\n' "$2" >"$work/$1.expected"
    if ! cmp -s "$work/$1.tsv" "$work/$1.expected"; then
        fail "$1: table differs"
        diff "$work/$1.expected" "$work/$1.tsv" >&2 || true
    fi
}

tab=$'\t'
header="anchor_m${tab}length_m${tab}anchor_kN${tab}Mmax_kNm${tab}Mmax_depth_m"

# The default study: anchor depths 0.5 to 3.0 m. The deeper the anchor, the
# shorter the pile and the larger the anchor force.
bash "$examples/anchor_study.sh" "$program" >"$work/default.tsv" 2>"$work/default.err" ||
    fail "default: exit status $?"
[ -s "$work/default.err" ] && fail "default: wrote to standard error: $(head -c 200 "$work/default.err")"
expect default "$header
0.5${tab}9.800${tab}48.000${tab}104.063${tab}4.000
1.0${tab}9.680${tab}52.719${tab}94.687${tab}4.200
1.5${tab}9.540${tab}58.224${tab}83.750${tab}4.400
2.0${tab}9.380${tab}64.625${tab}70.812${tab}4.640
2.5${tab}9.180${tab}72.369${tab}56.156${tab}4.920
3.0${tab}8.920${tab}81.917${tab}39.759${tab}5.220"

# The 1.5 m row is the optimized block of examples/dry_sand.out.
published=$(tr -d '\r' <"$examples/dry_sand.out" | awk '
    function after(label) { s = substr($0, length(label) + 1); sub(/^ +/, "", s); return s }
    index($0, "Lunghezza palo ottimizzato (m): ") == 1 { l = after("Lunghezza palo ottimizzato (m): ") }
    index($0, "Forza ancoraggio (kN): ") == 1 && f == "" { f = after("Forza ancoraggio (kN): ") }
    END { print l "\t" f }')
row=$(awk -F'\t' '$1 == "1.5" { print $2 "\t" $3 }' "$work/default.tsv")
[ "$row" = "$published" ] || fail "1.5 m row '$row' is not the dry sand example's '$published'"

# Depths given on the command line, among them an anchor below the excavation
# floor (a widened anchor force) and one below the profile (no toe: NAN).
bash "$examples/anchor_study.sh" "$program" 7 25 >"$work/odd.tsv" || fail "odd: exit status $?"
expect odd "$header
7${tab}7.020${tab}%16802.590${tab}0.000${tab}0.000
25${tab}20.020${tab}NAN${tab}0.000${tab}0.000"

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "batch loop: ok"
