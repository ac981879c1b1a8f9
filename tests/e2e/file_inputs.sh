#!/usr/bin/env bash
# What comes from files, through the built program: texts of a file or an
# argument shown in messages as the shell writes them (one line, no control
# character); Coulomb's Kp refused where φ′ + δp reaches 90°; the keys'
# line of a sweep ended by a lone CR, without its byte order mark, each key
# once, read in blocks; trials a case file does not give never warned of;
# the case file read in a time in proportion to its length; a decimal
# comma in TOML said as such; the thickness of a layer whose sum lands on
# the bottom of its soil; δp above φ′/3 decided on the angles as written.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples
quay=$examples/quay_wall.toml

# no_control <file>: every line of it free of control characters (C0, DEL,
# and C1 as UTF-8 or as a byte).
no_control() {
    ! LC_ALL=C grep -aqP '[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]' "$1"
}

# A soil's name with a line feed, and one with ESC and BEL, where a rule
# names the soil; an unknown key with ESC; a case file whose name holds a
# line feed and ESC; binary bytes in the keys' line of a sweep.
sed 's/^name = "sabbia"/name = "sab\\nbia"/; s/^phi = 32.0/phi = 55/' "$quay" >"$work/newline.toml"
sed 's/^name = "sabbia"/name = "\\u001b[31mrosso\\u0007"/; s/^phi = 32.0/phi = 55/' "$quay" >"$work/escape.toml"
{ printf '"\\u001b[31m" = 1\n'; cat "$quay"; } >"$work/key.toml"
named=$'bad\nname\e[31m.toml'
{ cat "$quay"; echo 'phii = 3'; } >"$work/$named"
quoted() {
    local status=0
    (cd "$work" && "$program" --case "$1" >quoted.out 2>quoted.err) || status=$?
    [ "$status" = 1 ] && [ "$(wc -l <"$work/quoted.err")" = 1 ] && no_control "$work/quoted.err" &&
        grep -qxF "palancola: $2" "$work/quoted.err" || fail "quoted: status $status, $(od -c "$work/quoted.err" | head -n 4)"
}
quoted newline.toml "newline.toml:25:7: soil.2 ('sab'\$'\\n''bia'): phi = 55 is outside 0 to 50 degrees"
quoted escape.toml "escape.toml:25:7: soil.2 (\$'\\033''[31mrosso'\$'\\a'): phi = 55 is outside 0 to 50 degrees"
quoted key.toml "key.toml:1:1: unknown key \$'\\033''[31m'"
quoted "$named" "'bad'\$'\\n''name'\$'\\033''[31m.toml':34:1: unknown key 'phii'"
printf 'excav\001\033[31m\302\233\377\n7\n' >"$work/binary.csv"
status=0
"$program" --case "$quay" --batch "$work/binary.csv" >"$work/binary.out" 2>"$work/binary.err" || status=$?
[ "$status" = 1 ] && no_control "$work/binary.err" &&
    grep -qxF "palancola: $work/binary.csv:1:1: unknown key 'excav'\$'\\001\\033''[31m'\$'\\302\\233\\377'" \
        "$work/binary.err" || fail "quoted: binary keys: status $status, $(od -c "$work/binary.err" | head -n 4)"

# Coulomb where the root of Kp is 1 as the angles are written (45° and 45°,
# where in double it comes out 0.9999999999999999, a hair below): no Kp,
# as for 50° and 40°. Just below, a Kp, computed.
coulomb() {
    sed "s/^trial_lengths/earth_pressure = \"coulomb\"\ndelta_active = 0\ndelta_passive = $2\ntrial_lengths/; s/^phi = .*/phi = $1/" \
        "$quay" >"$work/coulomb.toml"
    "$program" --case "$work/coulomb.toml" >"$work/coulomb.out" 2>"$work/coulomb.err"
}
for angles in '45 45' '50 40' '46.5 43.5'; do
    set -- $angles
    status=0
    coulomb "$1" "$2" || status=$?
    [ "$status" = 1 ] && [ ! -s "$work/coulomb.out" ] &&
        grep -qxF "palancola: $work/coulomb.toml:11:17: Coulomb gives no Kp for phi = $1 of soil.2 (sabbia) with delta_passive = $2" \
            "$work/coulomb.err" || fail "Coulomb $1/$2: status $status, $(cat "$work/coulomb.err")"
done
coulomb 45 44.5 || fail "Coulomb 45/44.5: status $?, $(cat "$work/coulomb.err")"

# The keys' line ended by a lone CR, as a case line is.
printf 'excavation_depth\r7\r8\r9\r' | "$program" --case "$quay" --batch >"$work/cr.csv" 2>"$work/cr.err" ||
    fail "lone CR: status $?, $(cat "$work/cr.err")"
[ "$(cut -d, -f1,2 "$work/cr.csv" | tr '\n' ' ')" = "excavation_depth,line 7,2 8,3 9,4 " ] ||
    fail "lone CR: rows $(cut -d, -f1,2 "$work/cr.csv" | tr '\n' ' ')"

# A byte order mark before the keys, as a spreadsheet writes one: not part
# of the first key, nor of the rows' header. A key twice: an error naming
# it, nothing computed.
printf '\357\273\277excavation_depth\n7\n' | "$program" --case "$quay" --batch >"$work/bom.csv" 2>"$work/bom.err" ||
    fail "byte order mark: status $?, $(cat "$work/bom.err")"
head -n 1 "$work/bom.csv" | grep -q '^excavation_depth,line,' || fail "byte order mark: header $(head -c 40 "$work/bom.csv")"
for header in 'excavation_depth,excavation_depth' 'soil.2.phi, soil.02.phi'; do
    status=0
    printf '%s\n7,8\n' "$header" | "$program" --case "$quay" --batch >"$work/twice.csv" 2>"$work/twice.err" ||
        status=$?
    second=${header#*,}
    [ "$status" = 1 ] && [ ! -s "$work/twice.csv" ] &&
        grep -qxF "palancola: standard input:1:$((${#header} - ${#second} + 1)): key '${second# }' given twice, first in column 1" \
            "$work/twice.err" || fail "'$header': status $status, $(cat "$work/twice.err")"
done

# A long keys' line is read in blocks, not a byte at a time: a mebibyte of
# blanks after the key, in a few dozen reads. (A sanitizer's leak check
# cannot run under strace.)
if command -v strace >/dev/null; then
    { printf 'excavation_depth'; head -c 1048576 /dev/zero | tr '\0' ' '; printf '\n7\n'; } >"$work/long.csv"
    ASAN_OPTIONS=detect_leaks=0 strace -f -c -e trace=read -o "$work/reads" "$program" --case "$quay" --batch \
        "$work/long.csv" >"$work/long.out" || fail "long keys' line: status $?"
    reads=$(awk '$NF == "read" { print $(NF - 1) }' "$work/reads")
    [ -n "$reads" ] && [ "$reads" -lt 200 ] || fail "long keys' line: $reads reads"
fi

# Trials the case file does not give: no warning of them anywhere, nor a
# count of them. With the anchor at the top, trials of 0 m would be at
# the anchor, with infinite values.
sed 's/^anchor_depth = 1.5/anchor_depth = 0/; /^trial_lengths/d' "$quay" >"$work/notrials.toml"
"$program" --case "$work/notrials.toml" --report "$work/notrials.html" >/dev/null 2>"$work/notrials.err" ||
    fail "no trials: status $?"
[ -s "$work/notrials.err" ] && fail "no trials: standard error $(cat "$work/notrials.err")"
grep -q 'class="warnings"' "$work/notrials.html" && fail "no trials: a box of warnings in the report"
printf 'anchor_depth\n0\n' | "$program" --case "$work/notrials.toml" --batch >"$work/notrials.csv" 2>"$work/notrials.err"
[ "$(tail -n 1 "$work/notrials.csv" | awk -F, '{ print $NF }')" = "" ] && [ ! -s "$work/notrials.err" ] ||
    fail "no trials: the study warns: $(tail -n 1 "$work/notrials.csv" | awk -F, '{ print $NF }') $(cat "$work/notrials.err")"

# The case reader in a time in proportion to the file: twice the soils,
# about twice the instructions (it rescanned the file from its start for
# every number). Counted, not timed, where valgrind can run the program.
soils() {
    echo 'anchor_depth = 1.5'
    echo 'excavation_depth = 7.5'
    for ((i = 1; i <= $1; i++)); do printf '[[soil]]\nname="s"\nbottom=%d.5\ngamma=18.5\ngamma_sat=20.5\nc=0.5\nphi=30.5\n' "$i"; done
}
# (The file has more soils than a profile takes: read, then refused.)
instructions() {
    { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --case "$1" 2>&1 >/dev/null || true; } |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}
if command -v valgrind >/dev/null && valgrind --tool=none "$program" --version >/dev/null 2>&1; then
    soils 1000 >"$work/soils1.toml"
    soils 2000 >"$work/soils2.toml"
    one=$(instructions "$work/soils1.toml")
    two=$(instructions "$work/soils2.toml")
    [ -n "$one" ] && [ -n "$two" ] && [ "$((two * 10))" -lt "$((one * 25))" ] ||
        fail "case reader: $one instructions for 1000 soils, $two for 2000"
fi

# A decimal comma: said as such at the number, instead of the TOML error.
# Two trial lengths that read as one number with a decimal comma: read as
# two, with a warning.
sed 's/^phi = 32.0/phi = 30,5/' "$quay" >"$work/comma.toml"
status=0
"$program" --case "$work/comma.toml" >/dev/null 2>"$work/comma.err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/comma.err")" = \
    "palancola: $work/comma.toml:25:7: 30,5: the decimal separator is the point (30.5)" ] ||
    fail "decimal comma: status $status, $(cat "$work/comma.err")"
sed 's/^trial_lengths = \[13.0\]/trial_lengths = [12,8]/' "$quay" >"$work/trials.toml"
"$program" --case "$work/trials.toml" --report "$work/trials.html" >"$work/trials.out" 2>"$work/trials.err" ||
    fail "[12,8]: status $?"
grep -c 'SOLUZIONE PER PALO' "$work/trials.out" | grep -qx 3 || fail "[12,8]: not two trials"
grep -qxF "palancola: warning: $work/trials.toml:9:18: trial_lengths: 12,8 was read as two trial lengths, 12 m and 8 m; the decimal separator is the point (12.8)" \
    "$work/trials.err" || fail "[12,8]: standard error $(cat "$work/trials.err")"
grep -qF '<li>trial_lengths: «12,8» letto come due lunghezze di prova, 12 m e 8 m: il separatore decimale è il punto.</li>' \
    "$work/trials.html" || fail "[12,8]: not in the report's box"
sed 's/^trial_lengths = \[13.0\]/trial_lengths = [12, 8]/' "$quay" >"$work/trials.toml"
"$program" --case "$work/trials.toml" >/dev/null 2>"$work/trials.err"
grep -q 'decimal separator' "$work/trials.err" && fail "[12, 8]: standard error $(cat "$work/trials.err")"

# A boundary one ulp off: soils to 6.362 and 9.126 m, the floor at 1.2 m.
# The sum of today's thicknesses would end at 9.12599945, where the soil's
# bottom is 9.1260004; a thickness of 2.7640007 lands on it. --answers and
# the report show the thickness used and the profile's depth.
cat >"$work/ulp.toml" <<'TOML'
anchor_depth = 1.0
excavation_depth = 1.2
[[soil]]
name = "a"
bottom = 6.362
gamma = 18
gamma_sat = 20
c = 0
phi = 30
[[soil]]
name = "b"
bottom = 9.126
gamma = 18
gamma_sat = 20
c = 0
phi = 30
TOML
"$program" --case "$work/ulp.toml" --answers >"$work/ulp.in" || fail "ulp: --answers status $?"
[ "$(sed -n 8p "$work/ulp.in" | cut -d' ' -f1)" = 2.7640007 ] || fail "ulp: third layer $(sed -n 8p "$work/ulp.in")"
"$program" --case "$work/ulp.toml" --report "$work/ulp.html" >/dev/null 2>&1
grep -A2 "Profondità del profilo" "$work/ulp.html" | grep -q '>9.126<' || fail "ulp: the profile is not 9.126 m deep"

# δp above φ′/3 on the angles as written: 6 of 18 and 5.4 of 16.2 are a
# third, no more; 5.41 of 16.2 is above.
for angles in '18 6 0' '16.2 5.4 0' '16.2 5.41 3'; do
    set -- $angles
    sed "s/^trial_lengths/earth_pressure = \"coulomb\"\ndelta_active = 0\ndelta_passive = $2\ntrial_lengths/; s/^phi = [0-9.]*/phi = $1/" \
        "$quay" >"$work/third.toml"
    "$program" --case "$work/third.toml" >/dev/null 2>"$work/third.err" || fail "δp $2, φ′ $1: status $?"
    [ "$(grep -c 'delta_passive above phi/3' "$work/third.err")" = "$3" ] ||
        fail "δp $2, φ′ $1: standard error $(cat "$work/third.err")"
done

[ "$failures" = 0 ] && echo "file inputs: all cases pass"
exit "$failures"
