# Every key of the line editor at the first question of an 80 x 25
# terminal, the screen row and the cursor checked after each; the edited
# line then has to give the right value to the analysis.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
tmux_start "$program" 80 25
t pipe-pane -o "cat >>'$TMUX_DIR/output'"

PROMPT="Profondita' ancoraggio (m) .............. ? "   # the text begins at x = 44 of row y = 3

bells() { tr -cd '\a' <"$TMUX_DIR/output" | wc -c; }
# rung_before <offset> <text>: the bells recorded from the byte offset on,
# once the echo of the text typed after the keys is recorded too.
rung_before() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    until tail -c +$(($1 + 1)) "$TMUX_DIR/output" | grep -qF -- "$2"; do
        [ $SECONDS -lt $deadline ] || fail "the echo of $2 was not recorded"
        sleep 0.02
    done
    tail -c +$(($1 + 1)) "$TMUX_DIR/output" | tr -cd '\a' | wc -c
}

wait_for_text "ancoraggio"
expect_row 3 "${PROMPT% }" "44,3"

# Insertion, cursor moves, deletion.
type_text 12345;       expect_row 3 "${PROMPT}12345" "49,3"
key Left Left;         expect_row 3 "${PROMPT}12345" "47,3"
type_text x;           expect_row 3 "${PROMPT}123x45" "48,3"
key Home;              expect_row 3 "${PROMPT}123x45" "44,3"
key Left;              expect_row 3 "${PROMPT}123x45" "44,3"
key End;               expect_row 3 "${PROMPT}123x45" "50,3"
key Right;             expect_row 3 "${PROMPT}123x45" "50,3"
key BSpace;            expect_row 3 "${PROMPT}123x4" "49,3"
key C-h;               expect_row 3 "${PROMPT}123x" "48,3"
key Home Delete;       expect_row 3 "${PROMPT}23x" "44,3"
key Home BSpace;       expect_row 3 "${PROMPT}23x" "44,3"

# Delete at the end of the text sounds the tone and changes nothing: one
# bell, before the key typed after it is echoed.
offset=$(wc -c <"$TMUX_DIR/output")
key End Delete;        expect_row 3 "${PROMPT}23x" "47,3"
type_text '!';         expect_row 3 "${PROMPT}23x!" "48,3"
[ "$(rung_before "$offset" '!')" = 1 ] || fail "Delete at the end did not ring one bell"
key BSpace;            expect_row 3 "${PROMPT}23x" "47,3"

# Keys the editor does not use change nothing: function keys, Insert, Page
# Up and Down, Shift+Tab, keys with Ctrl, Shift or Alt, and the control
# keys that the terminal would take for itself in its own mode: Ctrl+S and
# Ctrl+Q (flow control), Ctrl+V and Ctrl+O (quoting, discarding), Ctrl+Z
# (suspend). The ! typed after them shows they all came and went.
# Ctrl+S first on its own: with flow control on, the terminal would stop
# the program's output there, and the ! would not show.
key C-s
type_text '!';         expect_row 3 "${PROMPT}23x!" "48,3"
key BSpace;            expect_row 3 "${PROMPT}23x" "47,3"
key F1 F5 F12 IC PPage NPage BTab C-Left S-Up C-Home M-Right C-q C-v C-o C-z
type_text '!';         expect_row 3 "${PROMPT}23x!" "48,3"
key BSpace;            expect_row 3 "${PROMPT}23x" "47,3"

# Other editors' keys for the line's start and end, cutting to its end,
# erasing it and a word (Ctrl+A, E, K, U, W) change nothing either, but
# each rings the bell, as a refused key does.
offset=$(wc -c <"$TMUX_DIR/output")
key C-a C-e C-k C-u C-w
type_text '!';         expect_row 3 "${PROMPT}23x!" "48,3"
[ "$(rung_before "$offset" '!')" = 5 ] || fail "Ctrl+A, E, K, U, W did not ring five bells"
key BSpace;            expect_row 3 "${PROMPT}23x" "47,3"

# Esc and the next key handed over in one write (as GNU screen and xterm
# do): the line is cleared and the key kept.
t send-keys -H 1b 35;  expect_row 3 "${PROMPT}5" "45,3"
key BSpace;            expect_row 3 "${PROMPT% }" "44,3"
type_text 23x;         expect_row 3 "${PROMPT}23x" "47,3"

# Esc clears the line and blanks its cells.
key Escape;            expect_row 3 "${PROMPT% }" "44,3"

# rxvt-unicode's Shift, Ctrl and Ctrl+Shift forms of Home, End and Delete
# end in $, ^ and @: each acts as the key, and the key typed after it
# comes through.
type_text 12
t send-keys -H 1b 5b 37 24 34;              expect_row 3 "${PROMPT}412" "45,3"    # Shift+Home, 4
t send-keys -H 1b 5b 38 5e 35;              expect_row 3 "${PROMPT}4125" "48,3"   # Ctrl+End, 5
t send-keys -H 1b 5b 37 40 1b 5b 33 24 36;  expect_row 3 "${PROMPT}6125" "45,3"   # Ctrl+Shift+Home, Shift+Delete, 6
key Escape;            expect_row 3 "${PROMPT% }" "44,3"

# Tab to the next multiple of 8 text positions: 5 blanks at index 3, 7 at
# index 9; Ctrl+I is Tab.
type_text abc; key Tab;  expect_row 3 "${PROMPT}abc" "52,3"
type_text d; key C-i;    expect_row 3 "${PROMPT}abc     d" "60,3"
type_text e;             expect_row 3 "${PROMPT}abc     d       e" "61,3"
key Escape;              expect_row 3 "${PROMPT% }" "44,3"

# A line longer than a row: 36 characters on the prompt's row, the rest
# from column 1 of the next; Up and Down go W = 80 positions.
digits=0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
type_text "$digits";     expect_row 4 "${digits:36}" "64,4"
expect_row 3 "${PROMPT}${digits:0:36}" "64,4"
key Up;                  expect_row 3 "${PROMPT}${digits:0:36}" "64,3"
key Up;                  expect_row 3 "${PROMPT}${digits:0:36}" "64,3"
key Down;                expect_row 4 "${digits:36}" "64,4"
key Down;                expect_row 4 "${digits:36}" "64,4"
key Home Down;           expect_row 4 "${digits:36}" "44,4"
type_text Z;             expect_row 4 "${digits:36:44}Z${digits:80}" "45,4"
expect_row 3 "${PROMPT}${digits:0:36}" "45,4"
key BSpace;              expect_row 4 "${digits:36}" "44,4"
key Escape;              expect_row 4 "" "44,3"
expect_row 3 "${PROMPT% }" "44,3"

# Edit to 1.5 the long way, end with Ctrl+M.
type_text 1x5; key Left BSpace; type_text .
expect_row 3 "${PROMPT}1.5" "46,3"
key C-m
wait_for_text "Ia ipotesi"
expect_row 3 "${PROMPT}1.5" "45,4"

# Ctrl+J ends a line too.
type_text 8.4; key C-j
# The keypad in application mode: 7, point, 8 and its Enter.
wait_for_text "IIa ipotesi"
t send-keys -H 1b 4f 77 1b 4f 6e 1b 4f 78 1b 4f 4d
wait_for_text "Lunghezza palo IIa ipotesi................. ? 7.8"
wait_for_text "IIIa ipotesi"
for value in 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100; do
    answer $value
done
wait_for_text "PREMERE PER CONTINUARE"
screen | grep -qxF "Forza ancoraggio (kN):   40.931" || fail "the edited anchor depth did not give the anchor force 40.931"
screen | grep -qxF "Lunghezza palo Ia ipotesi (m):    8.400" || fail "the line ended by Ctrl+J did not give 8.4"
echo PASS
