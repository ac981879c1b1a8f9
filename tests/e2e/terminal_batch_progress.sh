# The progress line of a study, on a terminal and nowhere else. The study
# streams in from a pipe for as long as the test wants it: until the
# progress line shows, then until a bad line's message has come out above
# it; at the end of the input the line is cleared. With standard error a
# file, a study that runs as long writes nothing there.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
good='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'

# feed <fifo>: whole case lines into the fifo until the file "stop" shows;
# one bad line when the file "bad" shows.
feed() {
    local sent_bad=0
    while [ ! -e "$TMUX_DIR/stop" ]; do
        if [ "$sent_bad" = 0 ] && [ -e "$TMUX_DIR/bad" ]; then
            echo '1 2 3'
            sent_bad=1
        fi
        printf '%s\n' "$good" "$good" "$good" "$good"
    done >"$1"
}

# wait_for_file <path>: up to 20 s.
wait_for_file() {
    local i
    for i in $(seq 800); do
        [ -e "$1" ] && return 0
        sleep 0.025
    done
    fail "no $1"
}

mkfifo "$TMUX_DIR/cases"
feed "$TMUX_DIR/cases" &
tmux_start_command 80 25 "'$program' --batch -j 4 <'$TMUX_DIR/cases' >'$TMUX_DIR/rows.csv'; echo \$? >'$TMUX_DIR/status'"
wait_for_text "cases/s"
[ "$(screen | grep -c 'cases/s')" = 1 ] || fail "more than one progress line"
screen | grep -qE '^palancola: [0-9]+ cases, [0-9]+ cases/s *$' || fail "progress line not as expected"

touch "$TMUX_DIR/bad"
wait_for_text "too few values"
# The message on a line of its own, the progress line back below it.
for i in $(seq 400); do
    screen | grep -A1 -x 'palancola: line [0-9]*: too few values: 3 before the layer count' | tail -n 1 |
        grep -qE '^palancola: [0-9]+ cases, [0-9]+ cases/s *$' && break
    [ "$i" = 400 ] && fail "the message is not on a line of its own above the progress line"
    sleep 0.025
done

touch "$TMUX_DIR/stop"
wait_for_file "$TMUX_DIR/status"
wait
[ "$(cat "$TMUX_DIR/status")" = 1 ] || fail "exit status $(cat "$TMUX_DIR/status"), not 1 for the bad line"
# The pane shows what the program wrote a moment after it ended.
for i in $(seq 400); do
    history_and_screen | grep -q 'cases/s' || break
    [ "$i" = 400 ] && fail "the progress line was not cleared"
    sleep 0.025
done
[ "$(history_and_screen | grep -c '^palancola: line')" = 1 ] || fail "the bad line's message is not shown once"
awk -F, 'NR > 1 && $50 != "" { bad++ } END { exit !(bad == 1 && NR > 100) }' "$TMUX_DIR/rows.csv" ||
    fail "the rows are not every case with the one bad line"

# Standard error a file: nothing there, though the study runs for more
# than the second after which a terminal shows the line.
rm -f "$TMUX_DIR/stop" "$TMUX_DIR/bad"
mkfifo "$TMUX_DIR/more_cases"
feed "$TMUX_DIR/more_cases" &
"$program" --batch -j 4 <"$TMUX_DIR/more_cases" >/dev/null 2>"$TMUX_DIR/err" &
batch_pid=$!
for i in $(seq 800); do
    [ "$(ps -o etimes= -p "$batch_pid" | tr -d ' ')" -ge 2 ] && break
    sleep 0.025
done
touch "$TMUX_DIR/stop"
wait
[ -s "$TMUX_DIR/err" ] && fail "standard error a file: $(head -c 200 "$TMUX_DIR/err" | cat -A)"
echo PASS
