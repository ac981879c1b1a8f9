#!/usr/bin/env bash
# Instructions of a study case and of a whole piped run, as callgrind counts
# them: the friction study of the examples (examples/friction_cases.sh)
# through --batch on one thread, divided by its cases, and the worked
# example piped into the dialogue. Prints both with the functions that
# take the most. With --check, fails when a case takes more than 300 000
# instructions or the piped run more than 500 000; with --check-case, only
# when a case does (the piped run's figure is then shown against its target
# alone: most of its start is the dynamic linker's, which the program's
# size moves).
#
# Both run in an empty environment: at start the dynamic linker compares
# every environment variable with its tunables, some 800 instructions a
# variable, so the same run counts 25 K more in a shell of 30 variables.
# The piped run is also counted in the environment as it is, for comparison.
#
#   bash bench/instructions.sh <palancola> [cases] [--check | --check-case]     (default: 400 cases)
set -euo pipefail
program=$1
cases=${2:-400}
check=${3:-}
here=$(dirname "$0")
command -v valgrind >/dev/null || { echo "valgrind is not installed (.ci/run installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/../examples/friction_cases.sh" "$cases" >"$work/study.txt"

# count <name> <command...>: the instructions of the command, its input on
# standard input; leaves the profile in $work/<name>.out. The command may
# begin with "env -i", which then empties the environment of valgrind and
# of the program both (valgrind does not follow env's exec).
count() {
    local name=$1 clean=()
    shift
    if [ "$1" = env ] && [ "$2" = -i ]; then
        clean=(env -i "PATH=$PATH")
        shift 2
    fi
    "${clean[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$@" >/dev/null 2>"$work/$name.log"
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

study=$(count study env -i "$program" --batch -j 1 "$work/study.txt" </dev/null)
piped=$(count piped env -i "$program" <"$here/../examples/worked_example.in")
piped_here=$(count piped_here "$program" <"$here/../examples/worked_example.in")
per_case=$((study / cases))

echo "a study case: $per_case instructions ($study for $cases cases, --batch -j 1)"
top study "$cases"
echo "a piped run of the worked example: $piped instructions ($piped_here in this environment)"
top piped 1

status=0
if [ "$check" = --check ] || [ "$check" = --check-case ]; then
    [ "$per_case" -le 300000 ] || { echo "FAIL: a case takes $per_case instructions, more than 300000" >&2; status=1; }
fi
if [ "$piped" -gt 500000 ]; then
    if [ "$check" = --check ]; then
        echo "FAIL: the piped run takes $piped instructions, more than 500000" >&2
        status=1
    else
        echo "note: the piped run takes $piped instructions, more than its target of 500000"
    fi
fi
exit "$status"
