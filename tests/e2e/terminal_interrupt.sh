# Every way out gives the terminal its old mode back: the normal end, Ctrl+C
# and Ctrl+\ at a prompt, every signal whose default ends the program (it
# then ends by that signal, so the shell sees the real cause), the terminal
# going away. A signal ignored when the program started stays ignored. At a
# question the keyboard is raw: no echo, no line editing, no flow control,
# no quoting or discarding keys, Ctrl+Z disabled, Ctrl+C an interrupt.
#
# The program runs under a small shell that records the terminal's mode
# before and after it and its exit status ($? is 128 + the signal): once the
# pane's process is gone, tmux closes the terminal, so nothing can be read
# from outside afterwards.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

# start_recorded <dir> [shell commands before the program]: the program
# under the recording shell, at its first prompt with 1.5 typed.
start_recorded() {
    local dir=$1 before=${2:-:}
    mkdir "$dir"
    new_server
    t new-session -d -x 80 -y 25 env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C \
        sh -c 'exec 2>/dev/null; ulimit -c 0; trap : INT QUIT TERM HUP; stty -g >"$1/before"; '"$before"'; "$0"; echo $? >"$1/status"; stty -g >"$1/after"' \
        "$program" "$dir"
    t set-option -w window-size manual
    PANE_PID=$(t display -p '#{pane_pid}')
    PANE_TTY=$(t display -p '#{pane_tty}')
    wait_for_text "ancoraggio"
    type_text 1.5
    wait_for_cursor "47,3"
}

# expect_end <dir> <what> <expected status>: the recorded status, and the
# mode as it was before.
expect_end() {
    local dir=$1 what=$2 expected=$3 deadline=$((SECONDS + WAIT_SECONDS))
    until [ -s "$dir/after" ]; do
        [ $SECONDS -lt $deadline ] || fail "$what: the program did not end"
        sleep 0.02
    done
    [ "$(cat "$dir/status")" = "$expected" ] || fail "$what: exit status $(cat "$dir/status"), not $expected"
    cmp -s "$dir/before" "$dir/after" || fail "$what: mode not restored: $(cat "$dir/before") -> $(cat "$dir/after")"
}

# end_by <what> <expected status>: 1.5 typed at the first prompt, then
# <what>: a key, or a signal sent to the program. Nothing more is written:
# the typed text stays, no line end follows.
end_by() {
    local what=$1 expected=$2 dir=$TMUX_DIR/$1
    start_recorded "$dir"
    case $what in
    ctrl-c) key C-c ;;
    ctrl-backslash) t send-keys -H 1c ;;
    *) kill -s "$what" "$(program_pid)" ;;
    esac
    expect_end "$dir" "$what" "$expected"
    [ "$(screen | sed -n 4p | sed 's/ *$//')" = "Profondita' ancoraggio (m) .............. ? 1.5" ] || fail "$what: prompt row changed"
    [ "$(screen | sed -n 5p | tr -d ' ')" = "" ] || fail "$what: something was written after the end"
}
end_by ctrl-c 130
end_by ctrl-backslash 131
for signal in HUP INT QUIT TERM PIPE ALRM USR1 USR2 XCPU XFSZ VTALRM PROF IO PWR STKFLT RTMIN RTMAX; do
    end_by "$signal" $((128 + $(kill -l "$signal")))
done

# The normal end: a profile of no layers, answered in one burst with the
# four pauses.
dir=$TMUX_DIR/normal
start_recorded "$dir"
type_text $'\r8\r8\r8\r0\r\r\r\r\r'
expect_end "$dir" "normal end" 0

# Signals ignored by the parent stay ignored: SIGUSR1 and SIGPIPE reach the
# program, which goes on; SIGUSR2, not ignored, is handled.
dir=$TMUX_DIR/ignored
start_recorded "$dir" "trap '' USR1 PIPE"
pid=$(program_pid)
mask() { echo $((16#$(sed -n "s/^$1:[[:space:]]*//p" "/proc/$pid/status"))); }
for signal in USR1 PIPE; do
    [ $(($(mask SigIgn) >> ($(kill -l $signal) - 1) & 1)) = 1 ] || fail "SIG$signal is no longer ignored"
    kill -s $signal "$pid"
done
[ $(($(mask SigCgt) >> ($(kill -l USR2) - 1) & 1)) = 1 ] || fail "SIGUSR2 is not handled"
type_text 0
wait_for_cursor "48,3"
[ "$(screen | sed -n 4p | sed 's/ *$//')" = "Profondita' ancoraggio (m) .............. ? 1.50" ] || fail "the program did not go on after ignored signals"

# The keyboard's mode at a question, as the terminal has it.
mode=$(stty -a -F "$PANE_TTY")
for flag in -icanon -echo -iexten -ixon -icrnl isig; do
    printf '%s\n' "$mode" | tr ' ;' '\n\n' | grep -qx -- "$flag" || fail "at a question the mode lacks $flag: $mode"
done
printf '%s\n' "$mode" | grep -q 'susp = <undef>' || fail "Ctrl+Z is not disabled at a question: $mode"
key C-c
expect_end "$dir" "ctrl-c after ignored signals" 130

# The terminal going away (its window closed): the program ends instead of
# reading on from a terminal that is no more.
tmux_start "$program" 80 25
wait_for_text "ancoraggio"
type_text 1.5
wait_for_cursor "47,3"
pid=$(program_pid)
t kill-server
wait_for_end "$pid"
echo PASS
