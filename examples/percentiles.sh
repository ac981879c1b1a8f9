#!/usr/bin/env bash
# Percentiles of the optimized pile over the cases of a study: reads the
# CSV of palancola --batch on standard input and prints the 5th, 50th and
# 95th percentile (nearest rank) of the length and of the anchor force,
# with the number of cases, of bad lines and of cases whose wall found no
# toe inside the profile (length shown, anchor force "nan").
#
#   palancola --batch study.txt | bash examples/percentiles.sh
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -F, -v length_file="$work/length" -v force_file="$work/force" '
    NR == 1 {
        for (i = 1; i <= NF; i++) column[$i] = i
        l = column["optimized_length_m"]; f = column["optimized_anchor_force_kN"]; e = column["error"]
        next
    }
    $e != "" { bad++; next }
    $f == "nan" { no_toe++; next }
    { print $l > length_file; print $f > force_file }
    END { printf "%d cases, %d bad lines, %d without a toe in the profile\n", NR - 1, bad, no_toe }' >"$work/counts"
touch "$work/length" "$work/force"

# row <label> <file>: the percentiles of the numbers in the file.
row() {
    LC_ALL=C sort -g "$2" | awk -v label="$1" '
        { value[NR] = $1 }
        function rank(p,    k) { k = int(p * NR / 100); if (k < p * NR / 100) k++; return value[k < 1 ? 1 : k] }
        END {
            if (NR == 0) { printf "%-18s %9s %9s %9s\n", label, "-", "-", "-"; exit }
            printf "%-18s %9.3f %9.3f %9.3f\n", label, rank(5), rank(50), rank(95)
        }'
}

cat "$work/counts"
printf '%-18s %9s %9s %9s\n' "optimized pile" P5 P50 P95
row "length (m)" "$work/length"
row "anchor force (kN)" "$work/force"
