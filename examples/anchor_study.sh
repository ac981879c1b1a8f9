#!/usr/bin/env bash
# Anchor-depth study of the dry sand excavation (examples/dry_sand.in): the
# same wall and soil, the anchor row moved down step by step. For each anchor
# depth the program runs once on a generated input, and the optimized block
# gives one row of the table.
#
#   bash examples/anchor_study.sh [palancola] [anchor depth ...]
#
# The first argument is the program (default: palancola from PATH); the
# anchor depths in metres follow (default: 0.5 to 3.0 by 0.5).
set -euo pipefail
program=${1:-palancola}
shift || true
depths=("$@")
[ ${#depths[@]} -gt 0 ] || depths=(0.5 1.0 1.5 2.0 2.5 3.0)
command -v "$program" >/dev/null || { echo "anchor_study.sh: no program '$program'" >&2; exit 1; }

# case_input <anchor depth>: the answers, in the order of the questions.
# 6 m excavation in dry sand (left side empty, Kp 0), 14 m of sand below it
# on both sides; the water table (100 m) lies below the profile.
case_input() {
    cat <<EOF
$1
10.0
10.4
10.8
2
6 0 0.333 0 0 0 100 18 20 100
14 0 0.333 3.0 18 20 100 18 20 100
EOF
}

# optimized_values: reads a run's output and prints the optimized pile's
# length, anchor force, largest moment and its depth, separated by tabs.
# The program ends its lines with CR LF; the CR is dropped first. Each label
# is taken at its first line, which is the optimized block's; the value is
# the rest of the line with its leading blanks dropped ("NAN", "%..." and
# the exponent form come through as they are).
optimized_values() {
    tr -d '\r' | awk '
        function value(label) { return substr($0, length(label) + 1) }
        function take(label, key) {
            if (index($0, label) == 1 && !(key in got)) {
                v = value(label); sub(/^ +/, "", v); got[key] = v
            }
        }
        {
            take("Lunghezza palo ottimizzato (m): ", "length")
            take("Forza ancoraggio (kN): ", "force")
            take("Momento massimo (kNm/m) ........... ", "moment")
            take("Profondita'\'' Mmax (m) ........... ", "depth")
        }
        END { printf "%s\t%s\t%s\t%s\n", got["length"], got["force"], got["moment"], got["depth"] }'
}

printf 'anchor_m\tlength_m\tanchor_kN\tMmax_kNm\tMmax_depth_m\n'
for depth in "${depths[@]}"; do
    # No pause answers are given: past the end of the input every read is 0.
    row=$(case_input "$depth" | "$program" | optimized_values)
    printf '%s\t%s\n' "$depth" "$row"
done
