# At a terminal, --report and --diagrams change nothing the user sees: the
# worked example typed in one burst gives the same screen and history with
# the options as without, both runs end with status 0, and the files are
# there afterwards, the report saying that the data were typed at a
# terminal. The answers typed, kept by --save-answers and carried by the
# report, give the same run again when piped back.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

burst=""
while IFS= read -r line; do burst+="$line"$'\r'; done <"$2/golden/worked_example.in"

# run <name> <command line>: the whole dialogue, then the screen and its
# history in $TMUX_DIR/<name>.screen.
run() {
    tmux_start_command 80 25 "$2"
    wait_for_text "ancoraggio"
    type_text "$burst"
    [ "$(exit_status)" = "status 0" ] || fail "$1: exit status $(exit_status)"
    history_and_screen >"$TMUX_DIR/$1.screen"
}
run plain "'$program'"
run outputs "'$program' --report '$TMUX_DIR/wall.html' --diagrams '$TMUX_DIR/wall.csv' --project Prova --save-answers '$TMUX_DIR/typed.in'"

diff "$TMUX_DIR/plain.screen" "$TMUX_DIR/outputs.screen" >&2 || fail "the screens differ with --report and --diagrams"
grep -q 'SOLUZIONE PER PALO OTTIMIZZATO' "$TMUX_DIR/outputs.screen" || fail "no result blocks on the screen"
grep -q 'Dati inseriti al terminale' "$TMUX_DIR/wall.html" || fail "the report does not say where the data came from"
[ "$(wc -l <"$TMUX_DIR/wall.csv")" = 1002 ] || fail "the diagrams were not written"
"$program" <"$TMUX_DIR/typed.in" | cmp -s - <("$program" <"$2/golden/worked_example.in") ||
    fail "the answers kept at the terminal give another run"
sed -n 's/.*href="data:text\/plain;charset=utf-8;base64,\([^"]*\)".*/\1/p' "$TMUX_DIR/wall.html" | base64 -d |
    cmp -s - "$TMUX_DIR/typed.in" || fail "the report does not carry the answers typed"
echo "terminal: the same screens with the outputs"
