#!/usr/bin/env bash
# The example study of the guide on a small sample: the friction angle of
# dry_sand's sand drawn normal (mean 32°, sd 2°), Ka and Kp by Rankine, run
# through --batch and summarised as percentiles of the optimized pile.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples

bash "$examples/friction_cases.sh" 200 >"$work/study.txt"
bash "$examples/friction_cases.sh" 200 | cmp -s - "$work/study.txt" || fail "the same seed gave another study"
bash "$examples/friction_cases.sh" 200 2 | cmp -s - "$work/study.txt" && fail "another seed gave the same study"

# Each case is dry_sand with the sand's Ka in both layers, Kp = 1/Ka below
# the excavation and 0 in it; the angles have the mean and spread asked.
tr '\n' ' ' <"$examples/dry_sand.in" | awk '{ $8 = "KA"; $18 = "KA"; $19 = "KP"; print }' >"$work/dry_sand.pattern"
awk -v pattern="$(cat "$work/dry_sand.pattern")" '
    NR == 1 { next }
    {
        if ($8 != $18) { print "Ka differs between the layers: " $0; bad++ }
        ka = $8; kp = $19; line = $0
        $8 = "KA"; $18 = "KA"; $19 = "KP"
        if ($0 != pattern) { print "not dry_sand: " line; bad++ }
        if ((ka * kp - 1) ^ 2 > 3e-4 ^ 2) { print "Kp is not 1/Ka: " line; bad++ }
        phi = 90 - 2 * atan2(sqrt(ka), 1) * 45 / atan2(1, 1)
        n++; sum += phi; squares += phi * phi
    }
    END {
        mean = sum / n; sd = sqrt(squares / n - mean * mean)
        if (mean < 31.5 || mean > 32.5 || sd < 1.6 || sd > 2.4) { printf "angles: mean %.2f, sd %.2f\n", mean, sd; bad++ }
        exit bad > 0
    }' "$work/study.txt" >"$work/rule.txt" || fail "the study's cases: $(head -n 3 "$work/rule.txt")"

status=0
"$program" --batch "$work/study.txt" >"$work/study.csv" 2>"$work/study.err" || status=$?
[ "$status" = 0 ] || fail "--batch: exit status $status: $(head -n 3 "$work/study.err")"
bash "$examples/percentiles.sh" <"$work/study.csv" >"$work/summary.txt"
cat >"$work/expected.txt" <<'SUMMARY'
200 cases, 0 bad lines, 0 without a toe in the profile
optimized pile            P5       P50       P95
length (m)             8.700     9.240     9.760
anchor force (kN)     41.801    51.902    62.224
SUMMARY
diff "$work/expected.txt" "$work/summary.txt" >&2 || fail "summary differs"

[ "$failures" = 0 ] && echo "friction study: 200 cases"
exit "$failures"
