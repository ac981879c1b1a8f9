# Shared start of the tests of the program over pipes and files. Use:
#   source "$(dirname "$0")/lib/piped.sh"
# with the test's own arguments: the program under test ($program), the
# tests' source folder ($tests_dir); a temporary folder ($work) removed at
# exit; fail <message> counts a failure, and the test ends with
# exit "$failures".
set -euo pipefail
program=$1
tests_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Standard error without the warnings of the results (no embedment, a
# negative toe force, water tables that differ, ...) and of the values
# outside the ranges of such walls, which a test of something else may
# leave to results_warnings.sh.
without_result_warnings() {
    grep -av -E '^palancola: warning: ((optimized pile|first trial|second trial|third trial|the water table)[ :]|.*: check its unit$)' || true
}

# expect_warning_box <report> <item>...: the report's box Avvertenze holds
# these items, in this order, and no other (texts as the HTML writes them).
expect_warning_box() {
    local report=$1
    shift
    diff <(printf '<li>%s</li>\n' "$@") \
        <(sed -n '/<aside class="warnings"/,/<\/aside>/p' "$report" | grep '^<li>') >&2 ||
        fail "$(basename "$report"): the box Avvertenze differs"
}

# only_trials <n> <rows.csv>: a study's rows with the cells of the trials
# after the first n emptied, as a sweep of a case that gives n trials
# writes them (each pile 12 cells after the line's number).
only_trials() {
    awk -F, -v OFS=, -v given="$1" 'NR > 1 { for (i = 2 + 12 * (given + 1); i <= 1 + 12 * 4; i++) $i = "" } { print }' "$2"
}
