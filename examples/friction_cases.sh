#!/usr/bin/env bash
# Monte Carlo study of the dry sand excavation (examples/dry_sand.in): the
# friction angle of the sand drawn from a normal distribution, mean 32°,
# standard deviation 2°; everything else as in the example. Prints one case
# line per draw, for palancola --batch.
#
#   bash examples/friction_cases.sh [cases [seed]]     (default: 10000 cases, seed 1)
#
# Earth pressures by Rankine (smooth wall, level ground):
#   Ka = tan²(45° − φ′/2),  Kp = tan²(45° + φ′/2) = 1/Ka,
# both to four decimals. The sand keeps its Ka on the retained side in the
# excavation layer, whose left side has no soil: its Kp stays 0.
#
# The draws come from a generator of their own (Park and Miller's minimal
# standard, exact in awk's doubles, turned normal by Box and Muller), so the
# same seed (1 to 2147483646) gives the same study with any awk. Its first
# draws from a small seed are small too: three are dropped.
set -euo pipefail
cases=${1:-10000}
seed=${2:-1}

awk -v cases="$cases" -v seed="$seed" '
    function uniform() {
        state = (state * 16807) % 2147483647
        return state / 2147483647
    }
    function normal(mean, sd) { return mean + sd * sqrt(-2 * log(uniform())) * cos(2 * pi * uniform()) }
    function tan(x) { return sin(x) / cos(x) }
    BEGIN {
        pi = atan2(0, -1)
        state = seed
        for (k = 0; k < 3; k++) uniform()
        printf "# friction angle of the sand normal, mean 32, sd 2 (seed %d); Rankine Ka, Kp = 1/Ka\n", seed
        for (i = 1; i <= cases; i++) {
            phi = normal(32, 2) * pi / 180
            ka = sprintf("%.4f", tan(pi / 4 - phi / 2) ^ 2)
            kp = sprintf("%.4f", tan(pi / 4 + phi / 2) ^ 2)
            # anchor depth, trial lengths, layer count; the 6 m excavation
            # layer; 14 m of sand on both sides. No water in the profile.
            printf "1.5 10.0 10.4 10.8 2  6 0 %s 0 0 0 100 18 20 100  14 0 %s %s 18 20 100 18 20 100\n", ka, ka, kp
        }
    }'
