# An idle question makes no wake-ups: the program blocks in poll on the
# terminal with no time limit (ESCAPE_WAIT_MS only while the rest of an
# escape sequence may still come). Shown by the program's voluntary context
# switches (one each time it blocks), which stay the same across many looks
# at the screen while nothing is typed; a program that looked at the
# keyboard every 25 ms would add about 40 a second. The count is first
# taken once the program has answered a key, and taken again until two
# counts in a row agree (the program may still have been on its way into
# poll); only a count that never settles fails, so a slow machine cannot
# make this test fail.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

switches() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$1/status"; }

# expect_idle <what> <pid>: the count settles.
expect_idle() {
    local what=$1 pid=$2 before after try look
    before=$(switches "$pid")
    for try in 1 2 3; do
        # Ten looks at the screen, a tenth of a second apart.
        for look in $(seq 10); do
            screen >/dev/null
            sleep 0.1
        done
        after=$(switches "$pid")
        [ "$after" = "$before" ] && return 0
        before=$after
    done
    fail "$what: the program woke up while idle ($before context switches, still counting)"
}

tmux_start "$program" 80 25
wait_for_text "ancoraggio"
type_text 1
wait_for_cursor "45,3"
expect_idle "at a question" "$(program_pid)"

# After a lone Esc, once it has been taken as Esc.
key Escape
wait_for_cursor "44,3"
expect_idle "after Esc" "$(program_pid)"

# With the terminal's own line editing (TERM=dumb).
TMUX_ENV=(PATH=/usr/bin:/bin TERM=dumb LANG=C)
tmux_start "$program" 80 25
wait_for_text "ancoraggio"
type_text 1
wait_for_cursor "45,3"
expect_idle "at a question on a dumb terminal" "$(program_pid)"
echo PASS
