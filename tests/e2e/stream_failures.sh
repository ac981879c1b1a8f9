#!/usr/bin/env bash
# Standard streams that let the program down, through the real things: output
# that cannot be written and input that cannot be read end the run at once
# with status 1 and one line on standard error that says why, never with a
# transcript lost or every answer taken as 0 and status 0. A non-blocking
# stream that is merely slow is waited for.
source "$(dirname "$0")/lib/piped.sh"
streams="python3 $(dirname "$0")/lib/streams.py"
input=$tests_dir/golden/worked_example.in
golden=$tests_dir/golden/worked_example.out

# case | how the program runs, on the worked example unless said | status | standard error after "palancola: "
cases=$(cat <<'TABLE'
disk full                    | "$program" <"$input" >/dev/full                                              | 1   | cannot write to standard output: No space left on device
standard output closed       | "$program" <"$input" >&-                                                     | 1   | cannot write to standard output: Bad file descriptor
reader gone, SIGPIPE ignored | $streams closed-reader ignore -- "$program" <"$input"                        | 1   | cannot write to standard output: Broken pipe
reader gone, SIGPIPE default | $streams closed-reader default -- "$program" <"$input"                       | 141 |
file size limit              | $streams file-size-limit 1024 -- "$program" <"$input" >"$work/limited.out"   | 1   | cannot write to standard output: File too large
echo terminal not writable   | $streams at-terminal read-only -- "$program" >"$work/echo.out"               | 1   | cannot write to the terminal: Bad file descriptor
output closed at a terminal  | $streams at-terminal output-closed -- "$program"                             | 1   | cannot write to standard output: Bad file descriptor
limit reached in raw mode    | $streams at-terminal file-size-limit 60 -- "$program" >"$work/raw.out"       | 1   | cannot write to standard output: File too large
standard input a folder      | "$program" <"$work" >"$work/folder.out"                                      | 1   | cannot read standard input: Is a directory
standard input closed        | "$program" <&- >"$work/closed.out"                                           | 1   | cannot read standard input: Bad file descriptor
output a full pipe           | $streams full-pipe "$work/full_pipe.out" -- "$program" <"$input"             | 0   |
input a slow pipe            | $streams slow-writer "$input" -- "$program" >"$work/slow_pipe.out"           | 0   |
TABLE
)
while IFS='|' read -r name command status message; do
    name=$(echo $name) status=$(echo $status) message=$(echo $message)
    got=0
    eval "$command" 2>"$work/err" || got=$?
    [ "$got" = "$status" ] || fail "$name: exit status $got, not $status"
    expected=
    [ -n "$message" ] && expected="palancola: $message"
    [ "$(cat "$work/err")" = "$expected" ] || fail "$name: standard error '$(head -c 300 "$work/err")', not '$expected'"
done <<<"$cases"

# What the failing runs wrote before the failure, and nothing after it: up
# to the limit of the file; the title lines before the first answer was
# read, or the first question was shown on the terminal.
[ "$(wc -c <"$work/limited.out")" = 1024 ] || fail "file size limit: $(wc -c <"$work/limited.out") bytes written, not 1024"
cmp -s "$work/limited.out" <(head -c 1024 "$golden") || fail "file size limit: not the start of the transcript"
for name in echo folder closed; do
    cmp -s "$work/$name.out" <(head -n 3 "$golden") || fail "$name: not just the title lines on standard output"
done

# The slow streams lose nothing.
cmp -s "$work/full_pipe.out" "$golden" || fail "output a full pipe: the transcript differs"
cmp -s "$work/slow_pipe.out" "$golden" || fail "input a slow pipe: the transcript differs"

# At once: on a full disk the program stops at its first line, before it has
# read a byte of its input, which the next reader of the file gets whole.
{
    "$program" >/dev/full 2>/dev/null || true
    cat >"$work/rest.in"
} <"$input"
cmp -s "$work/rest.in" "$input" || fail "disk full: the program read its input before it stopped"

[ "$failures" = 0 ] && echo "stream failures: all cases pass"
exit "$failures"
