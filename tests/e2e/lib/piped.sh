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
