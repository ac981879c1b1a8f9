# A key whose bytes a slow link hands over apart: "72", then ESC [ of Left,
# and its final D only later. Once ESC [ (or ESC O) has come, the program
# waits a second for the rest instead of the 50 ms of a lone Esc: seen in
# the time limit of the poll(2) it blocks in on the terminal
# (/proc/PID/syscall: on x86-64 poll is call 7, its third argument the
# limit in ms), before the rest is sent. The rest then completes the key:
# Left, and the point typed after it goes between the digits.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
tmux_start "$program" 80 25

PROMPT="Profondita' ancoraggio (m) .............. ? "   # the text begins at x = 44 of row y = 3

# waiting_for_rest <opening bytes as shown>: polls until the program blocks
# with the time limit of a sequence begun (1000 ms); fails as soon as the
# opening bytes have been taken as Esc and a character instead.
waiting_for_rest() {
    local deadline=$((SECONDS + WAIT_SECONDS)) call timeout
    while [ $SECONDS -lt $deadline ]; do
        read -r call _ _ timeout _ <"/proc/$pid/syscall"
        [ "$call" = 7 ] && [ "$timeout" = 0x3e8 ] && return 0
        screen | sed -n 4p | grep -qF "$1" && fail "the opening bytes were taken as Esc and $1 before the rest came"
        sleep 0.02
    done
    fail "the program did not wait for the rest of the key"
}

wait_for_text "ancoraggio"
pid=$(program_pid)
for opening in 5b 4f; do
    type_text 72;            expect_row 3 "${PROMPT}72" "46,3"
    t send-keys -H 1b "$opening"
    waiting_for_rest "$(printf "\\x$opening")"
    t send-keys -H 44 2e;    expect_row 3 "${PROMPT}7.2" "46,3"
    key Escape;              expect_row 3 "${PROMPT% }" "44,3"
done
echo PASS
