#!/usr/bin/env bash
# Ctrl+C during a study at a terminal: the progress line is erased, the
# rows written so far are whole, a line says how many, and the program
# ends by SIGINT (status 130 in the shell).
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
good='1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100'

# Whole case lines into the fifo until the reader has gone.
mkfifo "$TMUX_DIR/cases"
(while printf '%s\n' "$good" "$good" "$good" "$good"; do :; done >"$TMUX_DIR/cases") 2>/dev/null &
tmux_start_command 80 25 "'$program' --batch -j 4 <'$TMUX_DIR/cases' >'$TMUX_DIR/rows.csv'; echo \$? >'$TMUX_DIR/status'"
wait_for_text "cases/s"
key C-c
poll_until "the study did not end" test -s "$TMUX_DIR/status"
wait
[ "$(cat "$TMUX_DIR/status")" = 130 ] || fail "exit status $(cat "$TMUX_DIR/status"), not 130"
# The pane shows what the program wrote a moment after it ended.
poll_until "the progress line was not erased" sh -c "! tmux -S '$TMUX_SOCKET' capture-pane -p -N -S - | grep -q 'cases/s'"
awk -F, 'NF != 51 { exit 1 } END { exit NR < 2 }' "$TMUX_DIR/rows.csv" || fail "the rows are not whole"
[ "$(tail -c 1 "$TMUX_DIR/rows.csv" | od -An -c | tr -d ' ')" = '\n' ] || fail "the last row is cut"
# After them, how far the study came: a pipe has no size to count it by.
rows=$(($(wc -l <"$TMUX_DIR/rows.csv") - 1))
[ "$rows" = 1 ] && counted="1 case" || counted="$rows cases"
wait_for_text "palancola: study interrupted after $counted"
echo PASS
