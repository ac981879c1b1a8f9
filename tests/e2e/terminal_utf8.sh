# On a UTF-8 terminal (LANG=C.UTF-8; the program reads only the variable,
# it never sets a locale) a character of several bytes is one character of
# the line: inserted, drawn, moved over and deleted as one cell. A byte that
# is no UTF-8 character (xterm's 8-bit Alt+1) and a character that may not
# take one cell (a wide CJK one) are refused with the bell. What the field
# reader gets is the bytes typed: è1.5 is no number, 1.5 is.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8)
tmux_start "$program" 80 25
t pipe-pane -o "cat >>'$TMUX_DIR/output'"

PROMPT="Profondita' ancoraggio (m) .............. ? "   # the text begins at x = 44 of row y = 3
wait_for_text "ancoraggio"
expect_row 3 "${PROMPT% }" "44,3"

type_text "è1.5";       expect_row 3 "${PROMPT}è1.5" "48,3"
key Home Right;         expect_row 3 "${PROMPT}è1.5" "45,3"
key Left;               expect_row 3 "${PROMPT}è1.5" "44,3"
key Delete;             expect_row 3 "${PROMPT}1.5" "44,3"
key End; type_text "€"; expect_row 3 "${PROMPT}1.5€" "48,3"
key BSpace;             expect_row 3 "${PROMPT}1.5" "47,3"

# Refused: the line stays, one bell each, recorded before the ! typed after.
t send-keys -H b1
type_text "中!";        expect_row 3 "${PROMPT}1.5!" "48,3"
deadline=$((SECONDS + WAIT_SECONDS))
until grep -qF '!' "$TMUX_DIR/output" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the echo of ! was not recorded"
    sleep 0.02
done
[ "$(tr -cd '\a' <"$TMUX_DIR/output" | wc -c)" = 2 ] || fail "not one bell for each refused key: $(tr -cd '\a' <"$TMUX_DIR/output" | wc -c)"
key BSpace;             expect_row 3 "${PROMPT}1.5" "47,3"

key Enter
for value in 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100; do answer $value; done
wait_for_text "PREMERE PER CONTINUARE"
screen | grep -qxF "Forza ancoraggio (kN):   40.931" || fail "the edited line did not read as the anchor depth 1.5"
echo PASS
