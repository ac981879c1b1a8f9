#!/usr/bin/env bash
# The same bytes in every build: the program built in each build type that
# the CMake build offers, and with -O3 -march=native, must print exactly
# what the program under test prints, for answers that lead through NaNs
# and infinities as well as for the examples. Use:
#   bash build_types.sh <program under test> <tests dir> <trees dir> <C++ compiler> <PALANCOLA_WERROR>
# The trees are kept under <trees dir> and rebuilt incrementally; only the
# program is built in them, all of them at once.
source "$(dirname "$0")/e2e/lib/piped.sh"
trees=$3
compiler=$4
werror=$5
source_dir=$tests_dir/..
base=$tests_dir/golden/worked_example.in

builds=(Debug Release RelWithDebInfo MinSizeRel native)
jobs=$((($(nproc) + ${#builds[@]} - 1) / ${#builds[@]}))

build_tree() {
    local name=$1 type=$1 flags=()
    if [ "$name" = native ]; then
        type=Release
        flags=("-DCMAKE_CXX_FLAGS_RELEASE=-O3 -march=native")
    fi
    cmake -S "$source_dir" -B "$trees/$name" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF -DPALANCOLA_WERROR="$werror" "${flags[@]}" &&
        cmake --build "$trees/$name" --target palancola -j "$jobs"
}

declare -A builder
for name in "${builds[@]}"; do
    build_tree "$name" >"$work/$name.log" 2>&1 &
    builder[$name]=$!
done
built=()
for name in "${builds[@]}"; do
    if wait "${builder[$name]}"; then
        built+=("$name")
    else
        fail "$name: the build failed"
        tail -n 20 "$work/$name.log" >&2
    fi
done

# Answers of the worked example replaced (line=answer, the lines as in
# unvalidated_inputs.sh), each one a road into NaNs or infinities where a
# build could pick another sign.
# case | answers replaced
cases=$(cat <<'TABLE'
worked example           |
nan. as a cohesion       | 7=nan.
nan. as anchor depth     | 1=nan.
minus nan. as a trial    | 2=-nan.
nan. as Ka               | 8=nan.
1e39 as a cohesion       | 7=1e39
-1e39 water and weight   | 12=-1e39 13=-1e39 17=-0
negative Kp              | 9=-3 19=-3.3
layer count 0            | 5=0
TABLE
)
inputs=()
while IFS='|' read -r name answers; do
    name=$(echo $name)
    awk -v replaced="$answers" '
        BEGIN { n = split(replaced, a, " "); for (i = 1; i <= n; i++) { split(a[i], kv, "="); r[kv[1]] = kv[2] } }
        { print (NR in r) ? r[NR] : $0 }' "$base" >"$work/$name.in"
    inputs+=("$work/$name.in")
done <<<"$cases"
inputs+=("$tests_dir"/golden/*.in "$source_dir"/examples/*.in)

for input in "${inputs[@]}"; do
    expected=$work/expected.out
    "$program" <"$input" >"$expected" 2>/dev/null || fail "$(basename -- "$input"): exit status $? of the program under test"
    for name in "${built[@]}"; do
        "$trees/$name/palancola" <"$input" >"$work/got.out" 2>/dev/null || fail "$name, $(basename -- "$input"): exit status $?"
        if ! cmp -s "$expected" "$work/got.out"; then
            fail "$name, $(basename -- "$input" .in): the transcript differs from the program under test"
            diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$work/got.out") | head -8 >&2 || true
        fi
    done
done

# Case files, whose Ka and Kp come from φ′ by Rankine and by Coulomb in
# double precision: the same answers, the same blocks.
sed 's/^trial_lengths/earth_pressure = "coulomb"\ndelta_active = 20\ndelta_passive = 10\ntrial_lengths/' \
    "$source_dir/examples/quay_wall.toml" >"$work/coulomb.toml"
for toml in "$source_dir/examples/quay_wall.toml" "$work/coulomb.toml"; do
    for option in --answers ""; do
        # shellcheck disable=SC2086
        "$program" --case "$toml" $option >"$work/expected.out" 2>/dev/null || fail "$(basename -- "$toml") $option: exit status $?"
        for name in "${built[@]}"; do
            # shellcheck disable=SC2086
            "$trees/$name/palancola" --case "$toml" $option 2>/dev/null | cmp -s "$work/expected.out" - ||
                fail "$name, $(basename -- "$toml") $option: the output differs from the program under test"
        done
    done
done

[ "$failures" = 0 ] && echo "build types: ${#inputs[@]} inputs and 2 case files alike in ${built[*]}"
exit "$failures"
