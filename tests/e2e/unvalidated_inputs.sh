#!/usr/bin/env bash
# The answers the program uses without validation, one at a time in the
# worked example, and what it then shows: the values of one result block
# (pile length, anchor force, largest moment, its depth, toe shear, toe
# moment) and the number of layer screens.
source "$(dirname "$0")/lib/piped.sh"
base=$tests_dir/golden/worked_example.in

# Answer lines of the worked example: 1 anchor depth, 2-4 trial lengths,
# 5 layer count, 6-15 layer 1 (6 thickness, 7 cohesion, 8 Ka, 9 Kp,
# 10-12 left weights and water depth, 13-15 right), 16-25 layer 2.
# case | answers replaced | block | layer screens | values of the block
cases=$(cat <<'TABLE'
layer count 0          | 5=0                         | OTTIMIZZATO | 0  | 0.000 NAN 0.000 0.000 NAN NAN
layer count negative   | 5=-1                        | Ia          | 0  | -NAN NAN 0.000 0.000 NAN NAN
layer count fractional | 5=2.5                       | OTTIMIZZATO | 2  | 7.590 40.931 39.902 3.705 78.633 0.000
layer count above 20   | 5=25                        | OTTIMIZZATO | 20 | 7.590 40.931 39.902 3.705 78.633 0.000
thickness 0            | 6=0                         | OTTIMIZZATO | 2  | 2.550 -142.127 30.376 1.500 33.440 -0.000
thickness negative     | 6=-5                        | OTTIMIZZATO | 2  | 2.550 -142.126 30.375 1.500 33.441 0.000
water above the top    | 12=-2 15=-2 22=-2 25=-2     | OTTIMIZZATO | 2  | 15.015 NAN 0.000 0.000 NAN NAN
water below profile    | 12=200 15=200 22=200 25=200 | OTTIMIZZATO | 2  | 7.590 40.931 39.902 3.705 78.633 0.000
anchor at the top      | 1=0                         | OTTIMIZZATO | 2  | 7.950 28.672 59.390 3.105 110.610 0.000
anchor above the top   | 1=-1                        | OTTIMIZZATO | 2  | 8.055 24.141 70.025 2.850 120.300 0.000
anchor below profile   | 1=20                        | OTTIMIZZATO | 2  | 15.015 NAN 0.000 0.000 NAN NAN
anchor on a node       | 1=1.5                       | OTTIMIZZATO | 2  | 7.590 40.931 39.902 3.705 78.633 0.000
trial length 0         | 2=0                         | Ia          | 2  | 0.000 0.000 39.902 3.705 0.000 0.000
trial length negative  | 2=-3                        | Ia          | 2  | -3.000 NAN 39.902 3.705 NAN NAN
trial length = anchor  | 2=1.5                       | Ia          | 2  | 1.500 INF 39.902 3.705 INF -INF
trial longer than soil | 2=20                        | Ia          | 2  | 20.000 NAN 39.902 3.705 NAN NAN
negative Ka            | 8=-0.33 18=-0.3             | OTTIMIZZATO | 2  | 5.010 -0.000 0.000 1.500 0.007 -0.000
negative Kp            | 9=-3 19=-3.3                | OTTIMIZZATO | 2  | 15.015 NAN 0.000 0.000 NAN NAN
1e39 as anchor depth   | 1=1e39                      | Ia          | 2  | 8.400 -0.000 0.000 0.000 147.075 -176.824
-1e39 as anchor depth  | 1=-1e39                     | Ia          | 2  | 8.400 0.000 0.000 0.000 147.075 -NAN
1e39 as a thickness    | 16=1e39                     | OTTIMIZZATO | 2  | INF NAN 0.000 0.000 NAN NAN
1e39 as a trial length | 2=1e39                      | Ia          | 2  | INF NAN 39.902 3.705 NAN NAN
1e39 as a cohesion     | 7=1e39                      | Ia          | 2  | 8.400 -INF INF 1.500 -NAN -NAN
nan as any answer      | 1=nan                       | OTTIMIZZATO | 2  | 7.950 28.672 59.390 3.105 110.610 0.000
nan. as anchor depth   | 1=nan.                      | OTTIMIZZATO | 2  | 15.015 NAN 0.000 0.000 NAN NAN
nan. as a trial length | 2=nan.                      | Ia          | 2  | NAN NAN 39.902 3.705 NAN NAN
nan. as a thickness    | 6=nan.                      | OTTIMIZZATO | 2  | NAN NAN 0.000 0.000 NAN NAN
nan. as a cohesion     | 7=nan.                      | Ia          | 2  | 8.400 -NAN 0.000 0.000 NAN NAN
TABLE
)

while IFS='|' read -r name answers block screens values; do
    name=$(echo $name) block=$(echo $block) screens=$(echo $screens) values=$(echo $values)
    output=$(awk -v replaced="$answers" '
        BEGIN { n = split(replaced, a, " "); for (i = 1; i <= n; i++) { split(a[i], kv, "="); r[kv[1]] = kv[2] } }
        { print (NR in r) ? r[NR] : $0 }' "$base" | "$program" | tr -d '\r') || {
        fail "$name: exit status $?"
        continue
    }
    got_screens=$(grep -c '^Strato ' <<<"$output" || true)
    got_values=$(sed -n "/PALO ${block} /,/^Momento al piede/p" <<<"$output" | tail -n 6 | awk '{ print $NF }' | paste -sd' ')
    if [ "$got_screens" != "$screens" ] || [ "$got_values" != "$values" ]; then
        fail "$name: $got_screens layer screens, values $got_values;" \
            "expected $screens layer screens, values $values"
    fi
done <<<"$cases"

[ "$failures" = 0 ] && echo "unvalidated inputs: all cases pass"
exit "$failures"
