#!/usr/bin/env bash
# The files written after the dialogue (--diagrams, --report):
#  - the dialogue's bytes are the same with them as without, for every
#    example;
#  - the diagrams of the worked example hold the values the analysis tests
#    pin, read back as singles;
#  - a file that cannot be written (no such folder, a folder that takes no
#    file, a full device, a file too large) is one line on standard error
#    and status 1, after the whole dialogue, and nothing half-written is
#    left under its name or beside it;
#  - a regular file is replaced keeping its permissions, a link keeps
#    pointing at the file it names, and standard output, a pipe and a device
#    are written in place, never replaced.
source "$(dirname "$0")/lib/piped.sh"
examples=$tests_dir/../examples
golden_in=$tests_dir/golden/worked_example.in
golden_out=$tests_dir/golden/worked_example.out

# run <name> <expected status> <arguments...>: the worked example, with its
# output in $work/<name>.out and .err.
run() {
    local name=$1 expected=$2 status=0
    shift 2
    "$program" "$@" <"$golden_in" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected: $(cat "$work/$name.err")"
    cmp -s "$work/$name.out" "$golden_out" || fail "$name: the dialogue's output changed"
}

# One line on standard error naming the output and the file, and the reason.
expect_error() {
    local name=$1 what=$2 path=$3 reason=$4
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on standard error: $(cat "$work/$name.err")"
    grep -qxF "palancola: cannot write the $what to '$path': $reason" "$work/$name.err" ||
        fail "$name: $(cat "$work/$name.err")"
}

# Every example: the same dialogue with both outputs, and both written.
for input in "$examples"/*.in; do
    name=$(basename "$input" .in)
    status=0
    "$program" --report "$work/$name.html" --diagrams "$work/$name.csv" --project "Prova" --author "A" --checker "B" \
        <"$input" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = 0 ] || fail "$name: exit status $status"
    [ -s "$work/$name.err" ] && fail "$name: wrote to standard error: $(cat "$work/$name.err")"
    cmp -s "$work/$name.out" "$examples/$name.out" || fail "$name: the dialogue changed with --report and --diagrams"
    [ "$(wc -l <"$work/$name.csv")" = 1002 ] || fail "$name: the diagrams have not 1001 rows and a header"
    grep -q '</html>' "$work/$name.html" || fail "$name: the report is not whole"
    ls -A "$work" | grep -q '^\.' && fail "$name: a temporary file was left: $(ls -A "$work" | grep '^\.')"
done

# The report's header: the fields given, the input file by its path, the
# date and time of the run; from a pipe, only that it was one.
report=$work/worked_example.html
for field in '<td colspan="3">Prova</td>' '<th>Calcolato da</th><td>A</td>' '<th>Verificato da</th><td>B</td>' \
    "<code>$(realpath "$examples/worked_example.in")</code>"; do
    grep -qF "$field" "$report" || fail "report header: no $field"
done
grep -qE 'palancola [0-9.]+ il [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}\.' "$report" ||
    fail "report header: no program, date and time"
cat "$golden_in" | "$program" --report "$work/piped.html" >/dev/null || fail "piped: exit status $?"
grep -qF 'Dati letti da una pipe.' "$work/piped.html" || fail "piped: the report does not say the data came from a pipe"

# The layer table holds the layers the dialogue asked for, whatever the
# count typed.
for count in 0 2.5 3.5 25 nan. -1; do
    screens=$(printf '1.5\n8.4\n7.8\n7.2\n%s\n' "$count" | "$program" --report "$work/count.html" |
        grep -c '^Strato' || true)
    rows=$(grep -c '^<tr><td class="number">' "$work/count.html" || true)
    [ "$rows" = "$screens" ] || fail "layer count $count: $screens layer screens, $rows rows in the report"
done

# The worked example's diagrams against the values the analysis tests pin.
python3 - "$work/worked_example.csv" <<'PY' || fail "worked example diagrams: values differ from the analysis"
import csv, struct, sys

def single(text):
    return struct.unpack('f', struct.pack('f', float(text)))[0]

rows = list(csv.reader(open(sys.argv[1], newline='')))
assert rows[0] == ['node', 'depth_m', 'net_pressure_kPa', 'unloaded_shear_kN', 'unloaded_moment_kNm',
                   'optimized_shear_kN', 'optimized_moment_kNm', 'trial1_shear_kN', 'trial1_moment_kNm',
                   'trial2_shear_kN', 'trial2_moment_kNm', 'trial3_shear_kN', 'trial3_moment_kNm'], rows[0]
rows_header, rows = rows[0], rows[1:]
assert [int(r[0]) for r in rows] == list(range(1001))
problems = []
def check(what, got, expected, tolerance=0.0):
    if not abs(got - expected) <= tolerance:
        problems.append(f'{what}: {got!r}, expected {expected!r}')

check('slice height', single(rows[1][1]), single('0.0149999997'))
check('node 1000 depth', single(rows[1000][1]), single('15'))
check('net pressure past the profile', single(rows[1000][2]), 0.0)
# The last row of each pile: its toe node; empty cells below it.
for column, toe in ((5, 506), (7, 560), (9, 520), (11, 480)):
    filled = [int(r[0]) for r in rows if r[column] != '' and r[column + 1] != '']
    if filled != list(range(toe + 1)):
        problems.append(f'{rows_header[column]}: not filled exactly from node 0 to the toe node {toe}')
# Toe shears and moments of the four blocks.
for column, toe, shear in ((5, 506, 78.633), (7, 560, 172.701), (9, 520, 100.557), (11, 480, 42.573)):
    check(f'toe shear at node {toe}', single(rows[toe][column]), shear, 0.0005)
    check(f'toe moment at node {toe}', single(rows[toe][column + 1]), 0.0, 0.0005)
# The anchor force of the optimized pile, 40.931, from the anchor node 100
# down; at that node the lever arm is all but 0, so the moment is the
# unloaded one; above it the diagrams are the unloaded ones.
check('anchor force at node 100', single(rows[100][5]) - single(rows[100][3]), 40.931, 0.0005)
check('moment at node 100', single(rows[100][6]) - single(rows[100][4]), 0.0, 1e-5)
check('shear at node 99', single(rows[99][5]), single(rows[99][3]))
# The optimized pile's largest moment: the block's 39.902 at 3.705 m.
peak = max(range(507), key=lambda k: single(rows[k][6]))
check('largest optimized moment', single(rows[peak][6]), 39.902, 0.0005)
check('its depth', single(rows[peak][1]), 3.705, 0.0005)
if problems:
    print('\n'.join(problems), file=sys.stderr)
    sys.exit(1)
PY

# Files that cannot be written: the dialogue all the same, then one line.
run missing-folder 1 --report "$work/no/such/wall.html"
expect_error missing-folder report "$work/no/such/wall.html" "No such file or directory"
touch "$work/plain-file"
run under-a-file 1 --diagrams "$work/plain-file/wall.csv"
expect_error under-a-file diagrams "$work/plain-file/wall.csv" "Not a directory"
# sysfs takes no new file, not even from root.
run folder-refuses 1 --report /sys/palancola-wall.html
grep -q "^palancola: cannot write the report to '/sys/palancola-wall.html': " "$work/folder-refuses.err" ||
    fail "folder-refuses: $(cat "$work/folder-refuses.err")"
[ -e /sys/palancola-wall.html ] && fail "folder-refuses: a file was made in /sys"
run full-device 1 --diagrams /dev/full
expect_error full-device diagrams /dev/full "No space left on device"
[ -c /dev/full ] || fail "full-device: /dev/full is no longer a device"
# One output failing does not keep the other from being written.
run one-of-two 1 --diagrams /dev/full --report "$work/one-of-two.html"
grep -q '</html>' "$work/one-of-two.html" || fail "one-of-two: the report was not written"

# A write that fails halfway (a file size limit, as a full disk would):
# the file that stood there stays as it was, no temporary is left.
mkdir "$work/limited"
echo "the old report" >"$work/limited/wall.html"
status=0
(
    ulimit -f 8
    exec "$program" --report "$work/limited/wall.html" <"$golden_in" >"$work/limited.out" 2>"$work/limited.err"
) || status=$?
[ "$status" = 1 ] || fail "size limit: exit status $status"
cmp -s "$work/limited.out" "$golden_out" || fail "size limit: the dialogue's output changed"
expect_error limited report "$work/limited/wall.html" "File too large"
[ "$(cat "$work/limited/wall.html")" = "the old report" ] || fail "size limit: the old file was changed"
[ "$(ls -A "$work/limited")" = wall.html ] || fail "size limit: left beside it: $(ls -A "$work/limited")"

# Replaced files keep their permissions; new ones follow the umask.
saved_umask=$(umask)
printf old >"$work/kept-mode.csv"
chmod 640 "$work/kept-mode.csv"
umask 077
run kept-mode 0 --diagrams "$work/kept-mode.csv"
[ "$(stat -c %a "$work/kept-mode.csv")" = 640 ] || fail "kept-mode: mode $(stat -c %a "$work/kept-mode.csv")"
cmp -s "$work/kept-mode.csv" "$work/worked_example.csv" || fail "kept-mode: not the diagrams"
umask 027
run new-mode 0 --diagrams "$work/new-mode.csv"
[ "$(stat -c %a "$work/new-mode.csv")" = 640 ] || fail "new-mode: mode $(stat -c %a "$work/new-mode.csv")"
umask "$saved_umask"

# A link to a file: the file is replaced, the link stays.
printf old >"$work/target.csv"
ln -s target.csv "$work/link.csv"
run link 0 --diagrams "$work/link.csv"
[ -L "$work/link.csv" ] || fail "link: the link was replaced"
cmp -s "$work/target.csv" "$work/worked_example.csv" || fail "link: the file it names does not hold the diagrams"

# Standard output itself: the diagrams follow the dialogue.
status=0
"$program" --diagrams /dev/stdout <"$golden_in" >"$work/stdout.out" 2>"$work/stdout.err" || status=$?
[ "$status" = 0 ] || fail "stdout: exit status $status"
cat "$golden_out" "$work/worked_example.csv" | cmp -s - "$work/stdout.out" ||
    fail "stdout: not the dialogue followed by the diagrams"
[ -L /dev/stdout ] || fail "stdout: /dev/stdout is no longer a link"

# A named pipe: written through, still a pipe afterwards. (The limit only
# keeps a reader that no writer ever comes to from hanging the test.)
mkfifo "$work/pipe"
timeout 60 cat "$work/pipe" >"$work/from-pipe.csv" &
reader=$!
run pipe 0 --diagrams "$work/pipe"
wait "$reader"
[ -p "$work/pipe" ] || fail "pipe: no longer a pipe"
cmp -s "$work/from-pipe.csv" "$work/worked_example.csv" || fail "pipe: the reader did not get the diagrams"

exit "$failures"
