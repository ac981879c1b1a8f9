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
echo "type ahead: every answer of one burst arrived"

# Keys typed before the program starts wait in the terminal and answer the
# first questions: the pane's shell starts the program only once they have
# been echoed there (the terminal is still in its own line mode).
go=$TMUX_DIR/go
tmux_start_command 80 25 "while [ ! -e '$go' ]; do sleep 0.02; done; '$program'"
type_text $'1.5\r8.4\r'
wait_for_text "8.4"
touch "$go"
wait_for_text "Lunghezza palo IIa ipotesi................. ? "
expect=$TMUX_DIR/expected
{
    printf 'Palancola su terreno stratificato\nModello Blum\n\n'
    echo "Profondita' ancoraggio (m) .............. ? 1.5"
    echo "Lunghezza palo Ia ipotesi................. ? 8.4"
    echo "Lunghezza palo IIa ipotesi................. ?"
} >"$expect"
wait_for_screen "$expect" "46,5"
echo "type ahead: the keys typed before the start arrived"
