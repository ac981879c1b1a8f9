# Stopped and continued from a job-control shell: on SIGTSTP the program
# gives the terminal its old mode back before it stops; once continued
# (after SIGTSTP or SIGSTOP, whatever the shell did to the mode meanwhile)
# it sets its own mode again and draws the window anew, the question and
# the line being typed included, and the dialogue goes on. Ctrl+Z typed at
# a question stops nothing.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

# raw_mode_check <what>: the terminal is in the program's mode.
raw_mode_check() {
    local mode flag
    mode=$(stty -a -F "$PANE_TTY")
    for flag in -icanon -echo -iexten -ixon isig; do
        printf '%s\n' "$mode" | tr ' ;' '\n\n' | grep -qx -- "$flag" || fail "$1: the mode lacks $flag: $mode"
    done
    printf '%s\n' "$mode" | grep -q 'susp = <undef>' || fail "$1: Ctrl+Z is not disabled"
}

# As a user would: an interactive bash, the program started from it,
# stopped by kill, brought back with fg.
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C "PS1=$ ")
tmux_start_command 80 25 "bash --norc --noprofile -i"
wait_for_text '$'
answer "'$program'"
wait_for_text "ancoraggio"
type_text 1.
wait_for_cursor "46,3"
pid=$(program_pid)

expect=$TMUX_DIR/expected
title_screen() {
    printf 'Palancola su terreno stratificato\nModello Blum\n\n'
    printf '%s\n' "$@"
    for i in $(seq $((22 - $#))); do echo; done
}

kill -TSTP "$pid"
wait_for_text "Stopped"
answer fg
title_screen "Profondita' ancoraggio (m) .............. ? 1." >"$expect"
wait_for_screen "$expect" "46,3"
raw_mode_check "after SIGTSTP and fg"
answer 5
wait_for_text "Lunghezza palo Ia ipotesi"
type_text 8.
wait_for_cursor "47,4"

# SIGSTOP cannot be caught: the shell sets its own mode, and the program
# finds out only when it is continued. Left then moves the cursor (in the
# shell's mode the terminal would echo it as ^[[D).
kill -STOP "$pid"
wait_for_text "Stopped"
answer fg
title_screen "Profondita' ancoraggio (m) .............. ? 1.5" "Lunghezza palo Ia ipotesi................. ? 8." >"$expect"
wait_for_screen "$expect" "47,4"
raw_mode_check "after SIGSTOP and fg"
type_text 4
key Left
title_screen "Profondita' ancoraggio (m) .............. ? 1.5" "Lunghezza palo Ia ipotesi................. ? 8.4" >"$expect"
wait_for_screen "$expect" "47,4"
key End Enter

# Ctrl+Z at a question: ignored, the program goes on reading keys.
wait_for_text "Lunghezza palo IIa ipotesi"
key C-z
type_text 7
wait_for_text "Lunghezza palo IIa ipotesi................. ? 7"
[ "$(cat /proc/"$pid"/stat | sed 's/.*) //' | cut -d' ' -f1)" != T ] || fail "Ctrl+Z stopped the program"
type_text $'.8\r7.2\r2\r5\r0\r0.33\r3.0\r0\r0\r100\r18\r20\r100\r10\r0\r0.3\r3.3\r18\r20\r100\r18\r20\r100\r\r\r\r\r'
wait_for_end "$pid"
answer 'echo "status $?"'
wait_for_text "status 0"
history_and_screen | grep -qxF "Forza ancoraggio (kN):   40.931" || fail "the answers did not give the worked example's anchor force"

# Without an interactive shell's own handling of the mode: a job-control
# sh (dash with set -m) records the mode before the program, right after it
# stopped, and after it was continued and ended.
dir=$TMUX_DIR/stop
mkdir "$dir"
cat >"$dir/script" <<SCRIPT
set -m
stty -g >'$dir/before'
'$program'
echo \$? >'$dir/stopped_status'
stty -g >'$dir/stopped'
fg
echo \$? >'$dir/status'
stty -g >'$dir/after'
SCRIPT
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C)
tmux_start_command 80 25 "sh '$dir/script'"
wait_for_text "ancoraggio"
type_text 1.
wait_for_cursor "46,3"
kill -TSTP "$(program_pid)"
wait_for_file_text "$dir/stopped_status" 148
wait_for_bytes "$dir/stopped" 1
cmp -s "$dir/before" "$dir/stopped" || fail "the mode at the stop is not the old one: $(cat "$dir/before") -> $(cat "$dir/stopped")"
type_text $'5\r8.4\r7.8\r7.2\r0\r\r\r\r\r'
[ "$(exit_status)" = "status 0" ] || fail "the continued run ended with $(exit_status)"
[ "$(cat "$dir/status")" = 0 ] || fail "the continued program ended with status $(cat "$dir/status")"
cmp -s "$dir/before" "$dir/after" || fail "mode not restored at the end after a stop"
echo PASS
