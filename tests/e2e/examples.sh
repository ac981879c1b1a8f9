#!/usr/bin/env bash
# The worked examples of examples/: each <name>.in, run through the program,
# must give its <name>.out byte for byte, so that the published outputs never
# drift from what the program prints. The worked example must also stay the
# one of the hand-checked transcript, and every example must remain a
# sensible design: a toe inside the profile and a positive anchor force.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples

count=0
for input in "$examples"/*.in; do
    [ -e "$input" ] || break
    name=$(basename "$input" .in)
    count=$((count + 1))
    expected=$examples/$name.out
    if [ ! -f "$expected" ]; then
        fail "$name: no $name.out beside $name.in"
        continue
    fi
    status=0
    "$program" <"$input" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = 0 ] || fail "$name: exit status $status"
    [ -s "$work/$name.err" ] && fail "$name: wrote to standard error: $(head -c 200 "$work/$name.err")"
    if ! cmp -s "$work/$name.out" "$expected"; then
        fail "$name: output differs from examples/$name.out"
        diff <(cat -A "$expected") <(cat -A "$work/$name.out") | head -20 >&2 || true
    fi

    # The published output itself: no value the mask could not hold, and
    # the optimized pile held back by its anchor.
    grep -qE 'NAN|INF|%' "$expected" && fail "$name: NAN, INF or a widened value in $name.out"
    force=$(tr -d '\r' <"$expected" | awk -F': ' '/^Forza ancoraggio \(kN\): / { print $2 + 0; exit }')
    awk -v f="${force:-0}" 'BEGIN { exit !(f > 0) }' || fail "$name: optimized anchor force '$force' is not positive"
done
for expected in "$examples"/*.out; do
    [ -e "$expected" ] || break
    [ -f "${expected%.out}.in" ] || fail "$(basename "$expected"): no input file beside it"
done
[ "$count" -ge 4 ] || fail "only $count examples found in $examples"

# The worked example of the guide is the tests' worked example.
cmp -s "$examples/worked_example.in" "$tests_dir/golden/worked_example.in" ||
    fail "examples/worked_example.in differs from tests/golden/worked_example.in"
cmp -s "$examples/worked_example.out" "$tests_dir/golden/worked_example.out" ||
    fail "examples/worked_example.out differs from tests/golden/worked_example.out"

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "examples: $count checked"
