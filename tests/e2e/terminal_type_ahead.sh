# Keys typed ahead wait for their questions: at the first question the whole
# worked example is typed in one burst, every answer and the four pauses
# included, so that most keys arrive before their question is shown and the
# pause answers while the analysis computes. Every answer must arrive, in
# order, and the run must end normally with the worked example's results.
set -u
program=$1
golden=$2/golden/worked_example.out
source "$(dirname "$0")/lib/tmux.sh"
tmux_start "$program" 80 25

wait_for_text "ancoraggio"
burst=""
while IFS= read -r line; do burst+="$line"$'\r'; done <"$2/golden/worked_example.in"
type_text "$burst"

[ "$(exit_status)" = "status 0" ] || fail "exit status $(exit_status)"
# The result blocks, line for line as in the plain transcript, with the
# pause lines between them.
history_and_screen | sed 's/ *$//' | sed -n '/SOLUZIONE PER PALO OTTIMIZZATO/,$p' | grep -v '^PREMERE' |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$TMUX_DIR/seen"
tr -d '\r' <"$golden" | sed 's/ *$//' | sed -n '/SOLUZIONE PER PALO OTTIMIZZATO/,$p' >"$TMUX_DIR/blocks"
[ "$(wc -l <"$TMUX_DIR/blocks")" = 35 ] || fail "transcript blocks not found"
diff "$TMUX_DIR/blocks" "$TMUX_DIR/seen" >&2 || fail "result blocks differ from the transcript"
[ "$(grep -c '^PREMERE' <(history_and_screen))" = 4 ] || fail "not four pauses"
echo "type ahead: every answer arrived"
