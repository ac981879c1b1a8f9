#!/usr/bin/env bash
# Case files through the built program: each example's case file stands for
# the layers of its .in, bit for bit (its --answers give the .in's screens,
# its result blocks are those of the screens, its study row that of the .in
# as a study line); a sweep of a key gives the rows of the same cases run
# one by one; a file with faults says where, and nothing is computed.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples

# The rows of a CSV without their first n cells (the varied cells and the
# line number), the header dropped.
rows_after() { tail -n +2 "$2" | cut -d, -f"$(($1 + 1))"-; }

count=0
for input in "$examples"/*.in; do
    name=$(basename "$input" .in)
    toml=$examples/$name.toml
    [ -f "$toml" ] || { fail "$name: no $name.toml beside $name.in"; continue; }
    count=$((count + 1))

    "$program" --case "$toml" --answers >"$work/$name.answers" 2>"$work/$name.err" || fail "$name: --answers failed"
    [ -s "$work/$name.err" ] && fail "$name: --answers wrote to standard error"
    "$program" <"$work/$name.answers" | cmp -s - "$examples/$name.out" ||
        fail "$name: the answers of $name.toml do not give $name.out"

    # The result blocks: the screens from the first block on.
    "$program" --case "$toml" >"$work/$name.blocks" || fail "$name: --case failed"
    sed -n '/^ \r$/,$p' "$examples/$name.out" | cmp -s - "$work/$name.blocks" ||
        fail "$name: the blocks of --case differ from those of $name.out"

    # As a study: the .in as one line, and a sweep that sets the anchor to
    # the depth it has.
    grep -v '^$' "$input" | tr '\n' ' ' >"$work/$name.line"
    echo >>"$work/$name.line"
    "$program" --batch "$work/$name.line" >"$work/$name.study.csv" || fail "$name: --batch of the .in failed"
    anchor=$(head -n 1 "$input")
    printf 'anchor_depth\n%s\n' "$anchor" >"$work/$name.sweep"
    "$program" --case "$toml" --batch "$work/$name.sweep" >"$work/$name.sweep.csv" || fail "$name: sweep failed"
    [ "$(rows_after 1 "$work/$name.study.csv")" = "$(rows_after 2 "$work/$name.sweep.csv")" ] ||
        fail "$name: the sweep's row differs from the study row of $name.in"
done
[ "$count" -ge 4 ] || fail "only $count examples with case files"

# The commented example of the README is the example file.
awk '/^`examples\/quay_wall.toml`/ { found = 1 } found && /^```$/ { exit } found && shown { print } found && /^```toml$/ { shown = 1 }' \
    "$tests_dir/../README.md" | cmp -s - "$examples/quay_wall.toml" || fail "the README's case file is not examples/quay_wall.toml"

# The excavation sweep against the same cases one by one: each depth put
# into the case file, its answers as a study line.
bash "$examples/excavation_sweep.sh" "$program" >"$work/sweep.csv" || fail "excavation sweep failed"
head -n 1 "$work/sweep.csv" | grep -q '^excavation_depth,line,optimized_length_m,' || fail "sweep header: $(head -c 80 "$work/sweep.csv")"
[ "$(wc -l <"$work/sweep.csv")" = 18 ] || fail "sweep: $(wc -l <"$work/sweep.csv") lines, not 1 + 17"
: >"$work/one_by_one.txt"
for depth in $(seq 5 0.25 9); do
    sed "s/^excavation_depth = .*/excavation_depth = $depth/" "$examples/quay_wall.toml" >"$work/quay.toml"
    "$program" --case "$work/quay.toml" --answers | grep -v '^$' | tr '\n' ' ' >>"$work/one_by_one.txt"
    echo >>"$work/one_by_one.txt"
done
"$program" --batch "$work/one_by_one.txt" | only_trials 1 /dev/stdin >"$work/one_by_one.csv"
[ "$(rows_after 1 "$work/one_by_one.csv")" = "$(rows_after 2 "$work/sweep.csv")" ] ||
    fail "the sweep's rows differ from the cases run one by one"
# The quay wall gives one trial: the others' cells are empty, its own are not.
awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $(column["trial1_length_m"]) == "" || $(column["trial2_length_m"]) != "" || $(column["trial3_toe_moment_kNm"]) != "" { bad = 1 }
    END { exit bad }' "$work/sweep.csv" || fail "the sweep's rows carry trials the case does not give"
cut -d, -f1 "$work/sweep.csv" | tail -n +2 | tr '\n' ' ' | grep -qx '5.00 5.25 5.50 5.75 6.00 6.25 6.50 6.75 7.00 7.25 7.50 7.75 8.00 8.25 8.50 8.75 9.00 ' ||
    fail "the varied cells are not as given"

# The friction study of the examples as a study of dry_sand.toml's keys
# (its sand's Ka and Kp): the very rows of the study of answers, line
# numbers included (a comment line there, the keys' line here).
bash "$examples/friction_cases.sh" 200 >"$work/friction.txt"
{ echo soil.1.ka,soil.1.kp; awk '!/^#/ { print $8 "," $19 }' "$work/friction.txt"; } >"$work/friction.csv"
"$program" --batch "$work/friction.txt" >"$work/friction.rows"
"$program" --case "$examples/dry_sand.toml" --batch "$work/friction.csv" | cut -d, -f3- |
    cmp -s - "$work/friction.rows" || fail "the friction study of keys differs from that of answers"

# The study's page names the base case the study read, though the file
# changes while the study waits for its keys on a fifo, which the program
# opens only once it has read the base case.
sed 's/^title = .*/title = "Prima"/' "$examples/dry_sand.toml" >"$work/changing.toml"
mkfifo "$work/changing.keys"
exec 3<>"$work/changing.keys"
"$program" --case "$work/changing.toml" --batch "$work/changing.keys" --study-report "$work/changing.html" \
    >"$work/changing.csv" 2>"$work/changing.err" 3>&- &
pid=$!
keys_opened() {
    local fd
    for fd in /proc/"$pid"/fd/*; do [ "$(readlink "$fd")" = "$work/changing.keys" ] && return 0; done 2>/dev/null
    return 1
}
while ! keys_opened && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
sed -i 's/^title = .*/title = "Dopo"/' "$work/changing.toml"
printf 'soil.1.ka\n0.3\n' >&3
exec 3>&-
wait "$pid" || fail "the changing base: status $? ($(head -c 200 "$work/changing.err"))"
grep -q 'Prima' "$work/changing.html" && ! grep -q 'Dopo' "$work/changing.html" ||
    fail "the study's page names another base than the study read"

# The Monte Carlo example: the same draws for the same seed, summarised.
python3 "$examples/phi_monte_carlo.py" 200 >"$work/phi.csv"
python3 "$examples/phi_monte_carlo.py" 200 | cmp -s - "$work/phi.csv" || fail "the same seed gave another study"
"$program" --case "$examples/quay_wall.toml" --batch "$work/phi.csv" | bash "$examples/percentiles.sh" >"$work/phi.txt"
cat >"$work/phi.expected" <<'SUMMARY'
200 cases, 0 bad lines, 0 without a toe in the profile
optimized pile            P5       P50       P95
length (m)            11.448    12.168    12.792
anchor force (kN)     63.584    74.071    85.371
SUMMARY
diff "$work/phi.expected" "$work/phi.txt" >&2 || fail "Monte Carlo summary differs"

# Bad rows: an error row each, the others computed; exit status 1.
printf 'soil.2.phi,water_depth_front\n30,\n55,3\nabc,1\n1,2,3\n31,2\n' >"$work/bad.csv"
status=0
"$program" --case "$examples/quay_wall.toml" --batch "$work/bad.csv" >"$work/bad.out" 2>"$work/bad.err" || status=$?
[ "$status" = 1 ] || fail "bad rows: exit status $status"
cat >"$work/bad.expected" <<'ERR'
palancola: line 3: soil.2 (sabbia): phi = 55 is outside 0 to 50 degrees
palancola: line 4: soil.2.phi is not a finite number
palancola: line 5: 3 values for 2 keys
ERR
diff "$work/bad.expected" "$work/bad.err" >&2 || fail "bad rows: messages"
awk -F, 'NR > 1 { print $1 "," $2 "," $3 "," ($4 == "" ? "empty" : "value") "," $(NF - 1) }' "$work/bad.out" >"$work/bad.cells"
cat >"$work/bad.cells.expected" <<'CELLS'
30,,2,value,
55,3,3,empty,soil.2 (sabbia): phi = 55 is outside 0 to 50 degrees
abc,1,4,empty,soil.2.phi is not a finite number
,,5,empty,3 values for 2 keys
31,2,6,value,
CELLS
diff "$work/bad.cells.expected" "$work/bad.cells" >&2 || fail "bad rows: cells"

# A first line naming a key the case has not: nothing computed.
for header in 'soil.4.phi' 'excavation_depth, phii'; do
    status=0
    printf '%s\n1\n' "$header" | "$program" --case "$examples/quay_wall.toml" --batch >"$work/key.out" 2>"$work/key.err" || status=$?
    [ "$status" = 1 ] && [ ! -s "$work/key.out" ] || fail "header '$header': status $status, output $(head -c 60 "$work/key.out")"
done
grep -qx "palancola: standard input:1:18: unknown key 'phii'" "$work/key.err" || fail "header: $(cat "$work/key.err")"

# A case file with faults: each with its place, status 1, no output, no
# report.
cat >"$work/wall.toml" <<'TOML'
anchor_depth = 8
excavation_depth = 7
trial_lengths = [12.0]

[[soil]]
name = "sabbia"
bottom = 20
gamma = 18
gamma_sat = 17
c = 0
phii = 30
TOML
status=0
"$program" --case "$work/wall.toml" --report "$work/wall.html" >"$work/wall.out" 2>"$work/wall.err" || status=$?
[ "$status" = 1 ] || fail "faults: exit status $status"
[ -s "$work/wall.out" ] && fail "faults: something was computed"
[ -e "$work/wall.html" ] && fail "faults: a report was written"
echo "palancola: $work/wall.toml:11:1: unknown key 'phii'" | diff - "$work/wall.err" >&2 || fail "faults: messages"
sed -i 's/^phii/phi/' "$work/wall.toml"
status=0
"$program" --case "$work/wall.toml" >"$work/wall.out" 2>"$work/wall.err" || status=$?
cat >"$work/wall.expected" <<ERR
palancola: $work/wall.toml:1:16: anchor_depth = 8 lies below the excavation floor (7 m)
palancola: $work/wall.toml:9:13: soil.1 (sabbia): gamma_sat = 17 is below the dry unit weight gamma = 18
ERR
[ "$status" = 1 ] || fail "value faults: exit status $status"
diff "$work/wall.expected" "$work/wall.err" >&2 || fail "value faults: messages"
status=0
"$program" --case "$work/none.toml" 2>"$work/none.err" || status=$?
[ "$status" = 1 ] && grep -qx "palancola: cannot read '$work/none.toml': No such file or directory" "$work/none.err" ||
    fail "missing file: status $status, $(cat "$work/none.err")"

for input in /dev/zero "$work"; do
    status=0
    "$program" --case "$input" >/dev/null 2>"$work/odd.err" || status=$?
    [ "$status" = 1 ] && grep -q "^palancola: cannot read '$input': " "$work/odd.err" ||
        fail "--case $input: status $status, $(cat "$work/odd.err")"
done

# Coulomb with a high wall friction on the passive side: computed, with a
# warning.
sed 's/^trial_lengths/earth_pressure = "coulomb"\ndelta_active = 20\ndelta_passive = 15\ntrial_lengths/' \
    "$examples/quay_wall.toml" >"$work/coulomb.toml"
status=0
"$program" --case "$work/coulomb.toml" >"$work/coulomb.out" 2>"$work/coulomb.err" || status=$?
[ "$status" = 0 ] && grep -q 'SOLUZIONE PER PALO OTTIMIZZATO' "$work/coulomb.out" || fail "Coulomb: status $status"
cat >"$work/coulomb.expected" <<'ERR'
palancola: warning: soil 1 (riporto): delta_passive above phi/3, where Coulomb's Kp overestimates the resistance
palancola: warning: soil 2 (sabbia): delta_passive above phi/3, where Coulomb's Kp overestimates the resistance
palancola: warning: soil 3 (argilla): delta_passive above phi/3, where Coulomb's Kp overestimates the resistance
ERR
diff "$work/coulomb.expected" "$work/coulomb.err" >&2 || fail "Coulomb: warnings"

# Output that cannot be written: one line, status 1.
for options in "" "--answers"; do
    status=0
    # shellcheck disable=SC2086
    "$program" --case "$examples/dry_sand.toml" $options >/dev/full 2>"$work/full.err" || status=$?
    [ "$status" = 1 ] && grep -qx "palancola: cannot write to standard output: No space left on device" "$work/full.err" ||
        fail "--case $options > /dev/full: status $status, $(cat "$work/full.err")"
done

# Usage errors: status 2, before anything is read.
for options in "--answers" "--case $examples/dry_sand.toml --save-answers $work/a.txt" \
    "--case $examples/dry_sand.toml --answers --report $work/r.html" "--case" \
    "--case $examples/dry_sand.toml --batch --answers" "--case $examples/dry_sand.toml $examples/sand_clay.toml" \
    "--case $work/wall.toml --report $work/wall.toml"; do
    status=0
    # shellcheck disable=SC2086
    "$program" $options </dev/null >/dev/null 2>"$work/usage.err" || status=$?
    [ "$status" = 2 ] || fail "'$options': exit status $status"
done

# The dialogue's answers kept as typed: piped back, the same screens.
printf '1.5\n"10 " \n10.4D0\n10.8\n2\n6 0 0.333 0 0 0 100 18 20 100\n14 0 0.333 3.0 18 20 100 18 20 100\n' >"$work/typed.in"
"$program" --save-answers "$work/typed.answers" <"$work/typed.in" >"$work/typed.out" || fail "--save-answers failed"
"$program" <"$work/typed.answers" | cmp -s - "$work/typed.out" || fail "the saved answers give another run"
sed -n 2,3p "$work/typed.answers" | tr '\n' '|' | grep -qx '"10 "|10.4E0|' || fail "saved answers: $(sed -n 2,3p "$work/typed.answers")"
# A quoted answer as long as a field, its last character a blank: kept so
# that it reads back as one answer, in the file and in the report's
# download of its input; both give the worked example again.
{ printf '"1.5%64s\n' ''; tail -n +2 "$tests_dir/golden/worked_example.in"; } >"$work/long.in"
"$program" --save-answers "$work/long.answers" --report "$work/long.html" <"$work/long.in" >"$work/long.out" ||
    fail "--save-answers of a long answer failed"
cmp -s "$work/long.out" "$tests_dir/golden/worked_example.out" || fail "the long answer did not give the worked example"
"$program" <"$work/long.answers" | cmp -s - "$tests_dir/golden/worked_example.out" ||
    fail "the saved long answer gives another wall"
sed -n 's/.*href="data:text\/plain;charset=utf-8;base64,\([^"]*\)".*/\1/p' "$work/long.html" | base64 -d |
    cmp -s - "$work/long.answers" || fail "the report's download differs from the saved answers"

[ "$failures" = 0 ] && echo "case files: $count examples, a sweep of 17 cases"
exit "$failures"
