# The screen rules on windows of other sizes: a text that ends in the last
# column moves the cursor to the next row at once; at the bottom row the
# wrap waits for the next output and then scrolls by one row; a prompt wider
# than the window wraps; a window resized between two questions is measured
# afresh.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

# 33 columns: the title fills its row exactly, so its line end leaves an
# empty row under it (a terminal left to its own wrap would not). The first
# question is wider than the window and wraps.
tmux_start "$program" 33 25
wait_for_text "Modello Blum"
expect=$TMUX_DIR/expected
{
    echo "Palancola su terreno stratificato"
    echo
    echo "Modello Blum"
    echo
    echo "Profondita' ancoraggio (m) ......"
    echo "........ ?"
    for i in $(seq 19); do echo; done
} >"$expect"
wait_for_screen "$expect" "11,5"

# 45 x 6: the answer 1.5 wraps after its first character; the second
# question then fills the bottom row exactly. The window scrolls by one row
# when the edit begins, and the answer starts in column 1 of the bottom row.
tmux_start "$program" 45 6
wait_for_text "ancoraggio"
answer 1.5
wait_for_text "Lunghezza"
{
    echo "Modello Blum"
    echo
    echo "Profondita' ancoraggio (m) .............. ? 1"
    echo ".5"
    echo "Lunghezza palo Ia ipotesi................. ? "
    echo
} >"$expect"
wait_for_screen "$expect" "0,5"
[ "$(history_and_screen | head -1)" = "Palancola su terreno stratificato" ] || fail "the title row did not go into the history"
[ "$(history_and_screen | wc -l)" = 7 ] || fail "scrolled by more than one row"
type_text 8.4
sed -i '6s/.*/8.4/' "$expect"
wait_for_screen "$expect" "3,5"
# A line end on the bottom row scrolls at once; the third question, one
# wider than the window, wraps its blank onto the new bottom row.
key Enter
{
    echo "Profondita' ancoraggio (m) .............. ? 1"
    echo ".5"
    echo "Lunghezza palo Ia ipotesi................. ? "
    echo "8.4"
    echo "Lunghezza palo IIa ipotesi................. ?"
    echo
} >"$expect"
wait_for_screen "$expect" "1,5"

# Resized from 80 x 25 to 60 x 20 between two questions: the next line
# wraps at column 60.
tmux_start "$program" 80 25
wait_for_text "ancoraggio"
for value in 1.5 8.4 7.8 7.2; do answer $value; done
wait_for_text "Numero degli strati"
wait_for_cursor "40,7"
t resize-window -x 60 -y 20
[ "$(t display -p '#{pane_width}x#{pane_height}')" = 60x20 ] || fail "window not resized"
long=012345678901234567890123456789
type_text "$long"
wait_for_text "Numero degli strati ................. ? ${long:0:20}"
wait_for_cursor "10,8"
[ "$(screen | sed -n 9p | sed 's/ *$//')" = "${long:20}" ] || fail "the answer did not wrap at column 60"
echo PASS
