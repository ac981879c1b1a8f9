#!/usr/bin/env bash
# A study ends on whole rows, whatever ends it or stands in its way:
#  - threads or memory that cannot be had (a limit of processes, of memory)
#    are said in one line, and the study goes on with the threads it has:
#    the same rows, status 0; or, where even one thread has too little
#    memory, the rows in hand whole and status 1, never an abort;
#  - SIGINT, SIGTERM and SIGHUP while the rows are being written: the rows
#    in hand go out whole, standard error says how far the study came, and
#    the program ends by the signal, its output a prefix of whole rows of
#    the complete run;
#  - --output: the rows in the file only once the study has ended whole; a
#    study cut short by SIGTERM leaves the old file as it was;
#  - a lone CR ends a case line as LF and CR LF do;
#  - a non-blocking standard input that is slow to come is waited for.
source "$(dirname "$0")/lib/piped.sh"
streams="python3 $(dirname "$0")/lib/streams.py"
good='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'
# Cases that differ, so that a row out of place would show.
awk -v good="$good" 'BEGIN { split(good, v, " "); for (i = 0; i < 1000; i++) { v[1] = 1 + (i % 50) / 100; s = v[1];
    for (k = 2; k <= 25; k++) s = s " " v[k]; print s } }' >"$work/study.txt"
"$program" --batch -j 2 "$work/study.txt" >"$work/expected.csv" || fail "the whole study: exit status $?"
[ "$(wc -l <"$work/expected.csv")" = 1001 ] || fail "the whole study: not 1000 rows"

# Threads that cannot be made: a process limit, for an id that has no
# other process (through setpriv, as root); then memory, where the build
# can run under such a limit at all (not under AddressSanitizer).
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    # A copy of the program that the other id can reach, whatever the
    # folders above the build let it see.
    mkdir -p "$work/bin" && cp "$program" "$work/bin/palancola" && chmod 755 "$work" "$work/bin" "$work/bin/palancola"
    for processes in 1 4; do
        status=0
        # (LeakSanitizer, where it runs, needs a thread of its own at the end.)
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
            setpriv --reuid $((3100000000 + $$ % 100000 * 2 + processes % 2)) --regid 3100000000 --clear-groups \
            bash -c 'ulimit -u "$0" && exec "$@"' "$processes" "$work/bin/palancola" --batch -j 15 <"$work/study.txt" \
            >"$work/limited.csv" 2>"$work/limited.err" || status=$?
        [ "$status" = 0 ] || fail "$processes processes: exit status $status: $(head -c 300 "$work/limited.err")"
        [ "$(cat "$work/limited.err")" = "palancola: cannot start 15 threads: Resource temporarily unavailable" ] ||
            fail "$processes processes: said '$(head -c 300 "$work/limited.err")'"
        cmp -s "$work/limited.csv" "$work/expected.csv" || fail "$processes processes: other rows"
    done
else
    echo "note: not root: the process limit is not tried"
fi
if (bash -c 'ulimit -v 200000 && exec "$0" --version' "$program" >/dev/null; exit $?) 2>/dev/null; then
    # 200 MB: room for fewer threads than asked; 100 MB for 16 threads and
    # their blocks of 4096 cases: not even for the cases of those it could
    # start (their stacks take it).
    for _ in 1 2 3 4 5; do cat "$work/study.txt"; done >"$work/large.txt"
    "$program" --batch "$work/large.txt" >"$work/large.csv"
    for limit in 200000:15 100000:16; do
        status=0
        bash -c 'ulimit -v "$0" && exec "$@"' "${limit%:*}" "$program" --batch -j "${limit#*:}" "$work/large.txt" \
            >"$work/memory.csv" 2>"$work/memory.err" || status=$?
        rows=$(($(wc -l <"$work/memory.csv") - 1))
        said=$(grep -cvx "palancola: \(cannot start ${limit#*:} threads: .*\|not enough memory for ${limit#*:} threads: the study goes on with fewer, in smaller blocks\)" "$work/memory.err" || true)
        if [ "$status" = 1 ]; then
            # The rows in hand, whole, and where the study stopped.
            [ "$said" = 1 ] && [ "$(tail -n 1 "$work/memory.err")" = "palancola: out of memory: the study stopped after $rows of 5000 cases" ] ||
                fail "memory limit ${limit%:*}: said $(head -c 300 "$work/memory.err")"
            cmp -s "$work/memory.csv" <(head -n $((rows + 1)) "$work/large.csv") ||
                fail "memory limit ${limit%:*}: not whole rows of the study"
        else
            [ "$status" = 0 ] || fail "memory limit ${limit%:*}: exit status $status: $(head -c 300 "$work/memory.err")"
            [ "$said" = 0 ] && [ "$(wc -l <"$work/memory.err")" -le 1 ] || fail "memory limit ${limit%:*}: said $(cat "$work/memory.err")"
            cmp -s "$work/memory.csv" "$work/large.csv" || fail "memory limit ${limit%:*}: other rows"
        fi
    done
else
    echo "note: this build does not start under a memory limit; that case is left out"
fi

# A signal while the rows wait for a reader: whole rows, how far the study
# came (of how many cases where the input was read to its end, as 300
# lines are before the first block's rows go out; else how much of it),
# then the end by that signal. The rows of 200 lines, one block, are the
# study's last: the signal comes as the study ends, and still ends it.
head -n 300 "$work/study.txt" >"$work/short.txt"
head -n 200 "$work/study.txt" >"$work/last.txt"
for run in INT:study TERM:study HUP:study INT:short INT:last TERM:last; do
    name=${run%:*} study=$work/${run#*:}.txt
    declare -A number=([INT]=2 [TERM]=15 [HUP]=1)
    status=0
    $streams signal-while-writing "SIG$name" "$work/stopped.csv" -- "$program" --batch -j 1 "$study" \
        2>"$work/stopped.err" || status=$?
    [ "$status" = $((128 + number[$name])) ] || fail "SIG$name: exit status $status: $(head -c 300 "$work/stopped.err")"
    size=$(wc -c <"$work/stopped.csv")
    [ "$size" -gt 4096 ] || fail "SIG$name: $size bytes: not the rows that were being written"
    [ "$(tail -c 1 "$work/stopped.csv" | od -An -c | tr -d ' ')" = '\n' ] || fail "SIG$name: the last row is cut"
    cmp -s "$work/stopped.csv" <(head -c "$size" "$work/expected.csv") || fail "SIG$name: not the start of the study"
    rows=$(($(wc -l <"$work/stopped.csv") - 1))
    if [ "$study" != "$work/study.txt" ]; then
        reach="$rows of $(wc -l <"$study") cases"
    else
        reach="$rows cases ($(head -n "$rows" "$study" | wc -c) of $(wc -c <"$study") bytes of the input)"
    fi
    [ "$(cat "$work/stopped.err")" = "palancola: study interrupted after $reach" ] ||
        fail "SIG$name, ${run#*:}: said '$(head -c 300 "$work/stopped.err")', not 'after $reach'"
done

# --output: the same bytes as on standard output, in the file's place once
# the study has ended whole, keeping its permissions; a study with a bad
# line ends whole too. Nothing goes to standard output.
echo old >"$work/rows.csv"
chmod 640 "$work/rows.csv"
status=0
"$program" --batch -j 2 --output "$work/rows.csv" "$work/study.txt" >"$work/rows.out" 2>"$work/rows.err" || status=$?
[ "$status" = 0 ] || fail "--output: exit status $status: $(cat "$work/rows.err")"
cmp -s "$work/rows.csv" "$work/expected.csv" || fail "--output: other rows"
[ "$(stat -c %a "$work/rows.csv")" = 640 ] || fail "--output: mode now $(stat -c %a "$work/rows.csv")"
[ -s "$work/rows.out" ] && fail "--output: rows on standard output"
{ cat "$work/short.txt"; echo 1 2 3; } >"$work/bad.txt"
status=0
"$program" --batch --output "$work/rows.csv" "$work/bad.txt" 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "--output with a bad line: exit status $status"
[ "$(wc -l <"$work/rows.csv")" = 302 ] || fail "--output with a bad line: $(wc -l <"$work/rows.csv") lines"
# SIGTERM once the first block's rows (256 with -j 1) are in the temporary
# and the study waits for more lines of a fifo: the old file as it was,
# no temporary left, and as far as the study came (the input has no end
# yet, nor a size).
mkdir "$work/cut"
echo old >"$work/cut/rows.csv"
mkfifo "$work/cases.fifo"
"$program" --batch -j 1 --output "$work/cut/rows.csv" "$work/cases.fifo" 2>"$work/cut.err" &
pid=$!
# (Opened for reading too, so that the fifo neither waits for the program
# nor ends while the test holds it.)
exec 3<>"$work/cases.fifo"
head -n 600 "$work/study.txt" >&3
first_block_written() {
    local temporary
    for temporary in "$work"/cut/.rows.csv.*; do [ "$(wc -l <"$temporary")" -ge 257 ] && return 0; done 2>/dev/null
    return 1
}
deadline=$((SECONDS + 60))
while ! first_block_written && kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.02; done
first_block_written || fail "--output cut short: the first block's rows were not written"
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
exec 3>&-
[ "$status" = 143 ] || fail "--output cut short: exit status $status"
[ "$(cat "$work/cut/rows.csv")" = old ] || fail "--output cut short: the file now holds $(head -c 100 "$work/cut/rows.csv")"
[ "$(ls -A "$work/cut")" = rows.csv ] || fail "--output cut short: left $(ls -A "$work/cut")"
[ "$(cat "$work/cut.err")" = "palancola: study interrupted after 256 cases" ] || fail "--output cut short: said $(cat "$work/cut.err")"

# Line ends: LF, CR LF and a lone CR; and the CR of a CR LF as the last byte
# of one read of 64 KiB and its LF the first of the next, after a comment.
printf '%s\r%s\r\n%s\n%s\r' "$good" "$good" "$good" "$good" >"$work/ends.txt"
status=0
"$program" --batch -j 2 "$work/ends.txt" >"$work/ends.csv" 2>"$work/ends.err" || status=$?
[ "$status" = 0 ] || fail "line ends: exit status $status: $(cat "$work/ends.err")"
[ "$(cut -d, -f1 "$work/ends.csv" | paste -sd' ')" = "line 1 2 3 4" ] || fail "line ends: lines $(cut -d, -f1 "$work/ends.csv")"
{ printf '#'; head -c 65534 /dev/zero | tr '\0' x; printf '\r\n%s\n' "$good"; } >"$work/split.txt"
"$program" --batch "$work/split.txt" | cut -d, -f1 | paste -sd' ' | grep -qx 'line 2' ||
    fail "CR LF across two reads: the case is not line 2"

# Standard input a non-blocking pipe that gives one line at a time.
head -n 200 "$work/study.txt" >"$work/slow.txt"
status=0
$streams slow-writer "$work/slow.txt" -- "$program" --batch -j 2 >"$work/slow.csv" 2>"$work/slow.err" || status=$?
[ "$status" = 0 ] || fail "slow non-blocking input: exit status $status: $(cat "$work/slow.err")"
cmp -s "$work/slow.csv" <(head -n 201 "$work/expected.csv") || fail "slow non-blocking input: other rows"

[ "$failures" = 0 ] && echo "batch stops: whole rows every way"
exit "$failures"
