# A window resized while a question waits is drawn again at once for its
# new size, before any key: the lines shown since the last clear that fit
# (the question's first), the question, the line typed so far and the
# cursor at its place; the next keys land where the new width puts them.
# On the terminal that shows the editing while standard output goes to a
# file, the question and its line are written again where they stood.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
expect=$TMUX_DIR/expected

# resize <columns> <rows>
resize() {
    t resize-window -x "$1" -y "$2"
    [ "$(t display -p '#{pane_width}x#{pane_height}')" = "$1x$2" ] || fail "window not resized to $1x$2"
}
# rows <count>: that many empty rows.
rows() { for i in $(seq "$1"); do echo; done; }
# folded <width> <line>...: the lines, each cut into rows of the width (no
# line here is exactly as long as a row).
folded() {
    local width=$1
    shift
    printf '%s\n' "$@" | fold -w "$width"
}
TITLE=("Palancola su terreno stratificato" "Modello Blum" "")
ANSWERED=("Profondita' ancoraggio (m) .............. ? 1.5" "Lunghezza palo Ia ipotesi................. ? 8.4"
    "Lunghezza palo IIa ipotesi................. ? 7.8" "Lunghezza palo IIIa ipotesi................. ? 7.2")

tmux_start "$program" 80 25
wait_for_text "ancoraggio"
for value in 1.5 8.4 7.8 7.2; do answer $value; done
wait_for_text "Numero degli strati"
type_text 000000000
wait_for_cursor "49,7"

# Narrower: every question takes two rows of 40.
resize 40 20
{ folded 40 "${TITLE[@]}" "${ANSWERED[@]}" "Numero degli strati ................. ? 000000000"; rows 7; } >"$expect"
wait_for_screen "$expect" "9,12"
type_text 2
{ folded 40 "${TITLE[@]}" "${ANSWERED[@]}" "Numero degli strati ................. ? 0000000002"; rows 7; } >"$expect"
wait_for_screen "$expect" "10,12"

# Too small for all: the question and the lines before it that fit.
resize 30 6
folded 30 "${ANSWERED[@]:2}" "Numero degli strati ................. ? 0000000002" >"$expect"
wait_for_screen "$expect" "20,5"

# Wider: one row each again; Home and the keys after it work on the line.
resize 100 30
{ folded 100 "${TITLE[@]}" "${ANSWERED[@]}" "Numero degli strati ................. ? 0000000002"; rows 22; } >"$expect"
wait_for_screen "$expect" "50,7"
key Home Delete
{ folded 100 "${TITLE[@]}" "${ANSWERED[@]}" "Numero degli strati ................. ? 000000002"; rows 22; } >"$expect"
wait_for_screen "$expect" "40,7"
key Enter
wait_for_text "Strato  1"
for value in 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100; do answer $value; done
wait_for_text "PREMERE PER CONTINUARE"
screen | grep -qxF "Forza ancoraggio (kN):   40.931" || fail "the answers edited across resizes did not give the anchor force 40.931"

# Output into a file: the question on the terminal, wrapped over two rows
# at 80 columns, is written again on one row at 120.
tmux_start_command 80 25 "'$program' >'$TMUX_DIR/file'"
wait_for_text "ancoraggio"
long=01234567890123456789012345678901234567890123456789
type_text "$long"
wait_for_cursor "14,1"
resize 120 25
{ echo "Profondita' ancoraggio (m) .............. ? $long"; rows 24; } >"$expect"
wait_for_screen "$expect" "94,0"
echo PASS
