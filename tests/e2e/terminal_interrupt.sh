# Ctrl+C at a prompt ends the program at once by SIGINT, SIGTERM by
# SIGTERM, a hang-up by SIGHUP, and every way the terminal gets its old mode back.
#
# The program runs under a small shell that records the terminal's mode
# before and after it and its exit status ($? is 128 + the signal): once the
# pane's process is gone, tmux closes the terminal, so nothing can be read
# from outside afterwards.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

# end_by <what> <expected status>: a line typed at the first prompt, then
# <what> sent.
end_by() {
    local what=$1 expected=$2 dir=$TMUX_DIR/$1
    mkdir "$dir"
    new_server
    t new-session -d -x 80 -y 25 env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C \
        sh -c 'exec 2>/dev/null; trap : INT TERM HUP; stty -g >"$1/before"; "$0"; echo $? >"$1/status"; stty -g >"$1/after"' \
        "$program" "$dir"
    t set-option -w window-size manual
    wait_for_text "ancoraggio"
    type_text 1.5
    wait_for_cursor "47,3"
    case $what in
    ctrl-c) key C-c ;;
    sigterm | sighup) kill -"${what#sig}" "$(cat /proc/"$(t display -p '#{pane_pid}')"/task/*/children)" ;;
    esac
    for i in $(seq 400); do [ -s "$dir/after" ] && break; sleep 0.025; done
    [ -s "$dir/after" ] || fail "$what: the program did not end"
    [ "$(cat "$dir/status")" = "$expected" ] || fail "$what: exit status $(cat "$dir/status"), not $expected"
    cmp -s "$dir/before" "$dir/after" || fail "$what: mode not restored: $(cat "$dir/before") -> $(cat "$dir/after")"
    # Nothing more was written: the typed text stays, no line end follows.
    [ "$(screen | sed -n 4p | sed 's/ *$//')" = "Profondita' ancoraggio (m) .............. ? 1.5" ] || fail "$what: prompt row changed"
    [ "$(screen | sed -n 5p | tr -d ' ')" = "" ] || fail "$what: something was written after the end"
}
end_by ctrl-c 130
end_by sigterm 143
end_by sighup 129

# The terminal going away (its window closed): the program ends instead of
# reading on from a terminal that is no more.
tmux_start "$program" 80 25
wait_for_text "ancoraggio"
type_text 1.5
wait_for_cursor "47,3"
t kill-server
for i in $(seq 200); do
    state=$(sed 's/.*) //' "/proc/$PANE_PID/stat" 2>/dev/null | cut -d' ' -f1)
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.025
done
[ -z "$state" ] || [ "$state" = Z ] || fail "the program went on after its terminal closed (state $state)"
echo PASS
