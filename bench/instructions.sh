#!/usr/bin/env bash
# Instructions of the program's runs, as callgrind counts them, each beside
# its target, and a bare C program's start for comparison:
#
#   a piped run of the worked example, in a shell of 60 variables   0.40 M
#   --case examples/quay_wall.toml (run from the tree's top)          0.60 M
#   --report of the worked example piped, and of each example        3 M
#     (examples/*.in piped, examples/*.toml by --case)
#   a study case: the friction study of the examples                 0.25 M
#     (examples/friction_cases.sh) through --batch on one thread,
#     divided by its cases
#   generated lines of one to five layers, with odd answers          0.25 M
#     (tests/e2e/lib/study_cases.awk, seed 1) the same way
#   the same study with --design                                     0.30 M
#   the same cases as a sweep of dry_sand.toml's Ka and Kp           0.22 M
#
# Every run but the first is in an empty environment: at start the C
# library compares every environment variable with its tunables, some 500
# instructions a variable. Prints each figure and, for the piped run and a
# study case, the functions that take the most. With --check, fails when a
# figure exceeds its target.
#
#   bash bench/instructions.sh <palancola> [cases] [--check]     (default: 400 cases)
set -euo pipefail
program=$1
cases=${2:-400}
check=${3:-}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
# The examples named as the README names them, from the source tree's top:
# a path's length moves a case run by some 200 instructions a character.
cd "$(dirname "$0")/.."
examples=examples
command -v valgrind >/dev/null || { echo "valgrind is not installed (.ci/run installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$examples/friction_cases.sh" "$cases" >"$work/study.txt"
awk -v cases="$cases" -v seed=1 -f tests/e2e/lib/study_cases.awk >"$work/generated.txt"
{ echo soil.1.ka,soil.1.kp; awk '!/^#/ { print $8 "," $19 }' "$work/study.txt"; } >"$work/keys.csv"
printf '%s\n' '[design]' 'approach = "none"' 'anchor_spacing = 2.4' 'anchor_inclination = 15' \
    'anchor_resistance = 400' 'fy = 355' 'W = 1300' 'A_v = 70' 'EI = 56000' >"$work/design.toml"

# count <name> <input> <env: empty | shell60> <command...>: the instructions
# of the command, its input on standard input; leaves the profile in
# $work/<name>.out. The environment is set for valgrind and the program
# both (valgrind does not follow env's exec).
count() {
    local name=$1 input=$2 environment=(env -i "PATH=$PATH")
    shift 2
    if [ "$1" = shell60 ]; then
        for i in $(seq 1 59); do environment+=("VARIABLE_$i=a value of the shell, $i"); done
    fi
    shift
    "${environment[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$@" <"$input" \
        >/dev/null 2>"$work/$name.log"
    callgrind_annotate "$work/$name.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# top <name> <divisor>: the functions that take the most, in thousands of
# instructions after the division.
top() {
    callgrind_annotate "$work/$1.out" | awk -v d="$2" '
        /file:function/ { on = 1; next }
        on && shown < 14 && NF >= 3 && $1 ~ /^[0-9,]+$/ {
            n = $1; gsub(",", "", n)
            name = $0; sub(/^ *[0-9,]+ *(\([^)]*\))? */, "", name); sub(/ \[[^]]*\]$/, "", name)
            sub(/^[^:]*:/, "", name); gsub(/\(anonymous namespace\)::/, "", name); sub(/\(.*$/, "", name)
            if (n / d >= 500) printf "    %8.1f K  %s\n", n / d / 1000, name
            ++shown
        }'
}

status=0
# figure <what> <instructions> <target>: one line, and the check.
figure() {
    local verdict=ok
    if [ "$2" -gt "$3" ]; then
        verdict="above its target"
        if [ "$check" = --check ]; then
            verdict=FAIL
            status=1
        fi
    fi
    printf '%-58s %10d  target %9d  %s\n' "$1" "$2" "$3" "$verdict"
}

# A bare C program's start, dynamic and static, where a compiler is found.
if command -v cc >/dev/null; then
    printf 'int main(void) { return 0; }\n' >"$work/bare.c"
    cc -O2 -o "$work/bare" "$work/bare.c" && cc -O2 -static -o "$work/bare_static" "$work/bare.c" 2>/dev/null &&
        printf '%-58s %10d\n%-58s %10d\n' "a bare C program, dynamic, in a shell of 60 variables" \
            "$(count bare /dev/null shell60 "$work/bare")" "a bare C program, static, in a shell of 60 variables" \
            "$(count bare_static /dev/null shell60 "$work/bare_static")"
fi

figure "a piped run of the worked example, a shell of 60 variables" \
    "$(count piped "$examples/worked_example.in" shell60 "$program")" 400000
figure "--case quay_wall.toml" "$(count case /dev/null empty "$program" --case "$examples/quay_wall.toml")" 600000
for input in "$examples"/*.in; do
    figure "--report of $(basename "$input"), piped" \
        "$(count report "$input" empty "$program" --report "$work/report.html")" 3000000
done
for input in "$examples"/*.toml; do
    figure "--report of --case $(basename "$input")" \
        "$(count report /dev/null empty "$program" --case "$input" --report "$work/report.html")" 3000000
done
study=$(count study /dev/null empty "$program" --batch -j 1 "$work/study.txt")
figure "a study case ($cases cases, --batch -j 1)" $((study / cases)) 250000
figure "a case of generated lines ($cases, --batch -j 1)" \
    $(($(count generated /dev/null empty "$program" --batch -j 1 "$work/generated.txt") / cases)) 250000
figure "a study case with --design" \
    $(($(count design /dev/null empty "$program" --design "$work/design.toml" --batch -j 1 "$work/study.txt") / cases)) \
    300000
figure "a case of a sweep of dry_sand.toml" \
    $(($(count sweep /dev/null empty "$program" --case "$examples/dry_sand.toml" --batch -j 1 "$work/keys.csv") / \
        cases)) 220000

echo "a study case, by function:"
top study "$cases"
echo "a piped run of the worked example, by function:"
top piped 1
exit "$status"
