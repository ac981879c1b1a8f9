#!/usr/bin/env bash
# Surcharges, undrained soils and water held at the floor in a case file,
# through the built program:
#  - a surcharge q on the retained side adds q·Ka to the active pressure of
#    every node of the diagrams CSV and nothing in front; by hand at two
#    nodes;
#  - --answers of a case with a surcharge is refused in one line, status 1,
#    nothing on standard output; a sweep of the surcharge of 0 or none
#    gives the rows of the case without it;
#  - an undrained soil's answers (Ka = Kp = 1, c = cu) give the dialogue
#    the screens of the case's own result blocks;
#  - water held at the floor follows excavation_depth in a sweep: the rows
#    of the same cases with the water written at each floor;
#  - the faults of the new keys with their places.
source "$(dirname "$0")/lib/piped.sh"

# rows_after <n> <csv>: the rows without their first n cells (the varied
# cells and the line number), the header dropped.
rows_after() { tail -n +2 "$2" | cut -d, -f"$(($1 + 1))"-; }

# One sand, Ka 0.5 and Kp 2, 18 kN/m3, no water, a 5 m excavation in a
# 15 m profile: slices of 15 mm. The empty [design] table asks for the
# pressures of each side in the diagrams.
sand() {
    cat <<TOML
anchor_depth = 1.5
excavation_depth = 5
$1

[[soil]]
name = "sabbia"
bottom = 15
gamma = 18
gamma_sat = 20
c = 0
ka = 0.5
kp = 2

[design]
TOML
}
sand "surcharge = 10" >"$work/loaded.toml"
sand "" >"$work/bare.toml"
for name in loaded bare; do
    "$program" --case "$work/$name.toml" --diagrams "$work/$name.csv" >/dev/null || fail "$name: --case failed"
done
python3 - "$work/loaded.csv" "$work/bare.csv" <<'PY' || fail "the surcharge in the diagrams"
import csv, sys
loaded, bare = ([row for row in csv.DictReader(open(path))] for path in sys.argv[1:])
def at(rows, node, column):
    return float(rows[node][column])
# By hand: (q + γz)·Ka behind the wall at the node's depth z = 0.015 k; in
# front γ·Kp from the slice that ends at the first node below the floor,
# node 334 (5.01 m), counted whole: γ·0.015·(k − 333)·Kp.
for node, right, left in ((100, (10 + 18 * 1.5) * 0.5, 0), (400, (10 + 18 * 6) * 0.5, 18 * 0.015 * 67 * 2)):
    for column, expected in (("right_earth_pressure_kPa", right), ("left_earth_pressure_kPa", left)):
        got = at(loaded, node, column)
        assert abs(got - expected) < 5e-3, (node, column, got, expected)
# q·Ka behind the wall at every node from the top down to the last inside
# the profile (node 1000 lies a hair below it), nothing in front.
for node in range(1, 1000):
    extra = at(loaded, node, "right_earth_pressure_kPa") - at(bare, node, "right_earth_pressure_kPa")
    assert abs(extra - 5) < 1e-3, (node, extra)
    assert loaded[node]["left_earth_pressure_kPa"] == bare[node]["left_earth_pressure_kPa"], node
    assert loaded[node]["right_pore_pressure_kPa"] == bare[node]["right_pore_pressure_kPa"], node
assert loaded[0]["net_pressure_kPa"] == "0", loaded[0]["net_pressure_kPa"]
PY

# --answers of a surcharge: refused.
sand "surcharge_permanent = 2.5
surcharge = 10" >"$work/both.toml"
for name in loaded both; do
    status=0
    "$program" --case "$work/$name.toml" --answers >"$work/$name.answers" 2>"$work/$name.err" || status=$?
    [ "$status" = 1 ] && [ ! -s "$work/$name.answers" ] || fail "$name --answers: status $status"
done
echo "palancola: $work/loaded.toml: the dialogue has no surcharge question; --answers cannot carry surcharge = 10 kPa" |
    diff - "$work/loaded.err" >&2 || fail "--answers of a surcharge: message"
grep -qx "palancola: $work/both.toml: .* --answers cannot carry surcharge_permanent = 2.5 kPa and surcharge = 10 kPa" \
    "$work/both.err" || fail "--answers of two surcharges: $(cat "$work/both.err")"
# A name with a control byte reaches the terminal quoted.
cp "$work/loaded.toml" "$work/load$(printf '\033')ed.toml"
"$program" --case "$work/load$(printf '\033')ed.toml" --answers >/dev/null 2>"$work/raw.err" || true
grep -qF "palancola: '$work/load'\$'\\033''ed.toml': the dialogue has no surcharge question" "$work/raw.err" ||
    fail "--answers of a surcharge: the name not quoted: $(cat -v "$work/raw.err")"

# A sweep of the surcharge: 0 is the case without it, 10 the loaded case.
printf 'surcharge\n0\n10\n' | "$program" --case "$work/bare.toml" --batch >"$work/surcharge.csv" ||
    fail "surcharge sweep failed"
printf 'anchor_depth\n1.5\n1.5\n' | "$program" --case "$work/bare.toml" --batch >"$work/bare.rows.csv"
printf 'anchor_depth\n1.5\n1.5\n' | "$program" --case "$work/loaded.toml" --batch >"$work/loaded.rows.csv"
[ "$(rows_after 2 "$work/surcharge.csv" | sed -n 1p)" = "$(rows_after 2 "$work/bare.rows.csv" | sed -n 1p)" ] ||
    fail "a surcharge of 0 is not the case without it"
[ "$(rows_after 2 "$work/surcharge.csv" | sed -n 2p)" = "$(rows_after 2 "$work/loaded.rows.csv" | sed -n 2p)" ] ||
    fail "a surcharge of 10 in a sweep is not the case file's"

# An undrained clay under the sand: its answers give the case's blocks.
cat >"$work/clay.toml" <<'TOML'
anchor_depth = 1.5
excavation_depth = 6
water_depth_behind = 2
water_depth_front = 6
trial_lengths = [12]

[[soil]]
name = "sabbia"
bottom = 8
gamma = 18
gamma_sat = 20
c = 0
phi = 30

[[soil]]
name = "argilla"
bottom = 20
gamma = 19
gamma_sat = 20
cu = 40
TOML
"$program" --case "$work/clay.toml" --answers >"$work/clay.answers" || fail "undrained --answers failed"
grep -qx '12 40 1 1 19 20 6 19 20 2' "$work/clay.answers" || fail "the clay's answers: $(sed -n 9p "$work/clay.answers")"
"$program" --case "$work/clay.toml" >"$work/clay.blocks" || fail "undrained --case failed"
# The dialogue shows three trials, the case the one it gives.
"$program" <"$work/clay.answers" | sed -n '/^ \r$/,$p' | head -n "$(wc -l <"$work/clay.blocks")" |
    cmp -s - "$work/clay.blocks" ||
    fail "the undrained clay's answers do not give the case's blocks"

# Water held at the floor, the floor swept: each case as the same file
# with the water written at its floor, run through its answers.
sed 's/^water_depth_front = 6$/water_depth_front = "floor"/' "$work/clay.toml" >"$work/floor.toml"
printf 'excavation_depth\n5\n6.5\n7\n' | "$program" --case "$work/floor.toml" --batch >"$work/floor.csv" 2>/dev/null ||
    fail "floor sweep failed"
: >"$work/floor_cases.txt"
for depth in 5 6.5 7; do
    sed "s/^excavation_depth = .*/excavation_depth = $depth/; s/^water_depth_front = .*/water_depth_front = $depth/" \
        "$work/clay.toml" >"$work/one.toml"
    "$program" --case "$work/one.toml" --answers | grep -v '^$' | tr '\n' ' ' >>"$work/floor_cases.txt"
    echo >>"$work/floor_cases.txt"
done
"$program" --batch "$work/floor_cases.txt" 2>/dev/null | only_trials 1 /dev/stdin >"$work/floor_cases.csv" || true
[ "$(rows_after 1 "$work/floor_cases.csv")" = "$(rows_after 2 "$work/floor.csv")" ] ||
    fail "the water held at the floor does not follow excavation_depth"

# Faults of the new keys, each with its place; nothing computed.
fault() {
    local name=$1 expected=$2 status=0
    "$program" --case "$work/$name.toml" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = 1 ] && [ ! -s "$work/$name.out" ] || fail "$name: status $status"
    echo "palancola: $work/$name.toml:$expected" | diff - "$work/$name.err" >&2 || fail "$name: message"
}
sed 's/^cu = 40$/cu = 40\nphi = 25/' "$work/clay.toml" >"$work/cu_phi.toml"
fault cu_phi "20:6: soil.2 (argilla): cu (undrained) stands without phi, ka and kp"
sed 's/^water_depth_front = 6$/water_depth_front = "sea"/' "$work/clay.toml" >"$work/sea.toml"
fault sea '4:21: water_depth_front must be a depth in m or "floor"'
sand "surcharge = -10" >"$work/negative.toml"
fault negative "3:13: surcharge = -10: a surcharge presses on the ground: it cannot be negative"

[ "$failures" = 0 ] && echo "case loads: surcharge, undrained soil, water at the floor"
exit "$failures"
