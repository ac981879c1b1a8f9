# Answers typed at a UTF-8 terminal that are more than the number taken, or
# hold none: the window shows them as typed, the values are those the field
# rules give, and the warnings come on standard error (the same terminal)
# only after the dialogue has ended, below its last screen. Empty answers
# and the pauses are not warned of.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8)
tmux_start "$program" 80 25

# The worked example with a decimal comma, a second field, a unit after a
# decimal comma, a unit after the number, a word, xterm's Alt+8 (¸) inside a
# number and its Alt+1 (±) before one; Enter alone for the last answer.
answers=('1,5' 8.4 '7 8' '12,5 kN' 2
         5 0 0.33 '3.0m' abc 0 100 18 20 100
         '10¸.4' '±1.5' 0.3 3.3 18 20 100 18 20 '')
taken=(1 8.4 7 12 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 0)
# Each screen's answers, the last typed but not yet ended: then the screen
# shows the answers as typed, before the Enter that clears it.
screen_answers() {
    local first=$1 count=$2 i shown
    for i in $(seq "$first" $((first + count - 2))); do answer "${answers[$i]}"; done
    type_text "${answers[$((first + count - 1))]}"
    wait_for_text "$last_shown"
    for shown in "${@:3}"; do
        screen | sed 's/ *$//' | grep -qxF -- "$shown" || fail "not shown as typed: $shown"
    done
    key Enter
}
wait_for_text "ancoraggio"
last_shown="Numero degli strati ................. ? 2"
screen_answers 0 5 "Profondita' ancoraggio (m) .............. ? 1,5" "Lunghezza palo IIa ipotesi................. ? 7 8" \
    "Lunghezza palo IIIa ipotesi................. ? 12,5 kN"
last_shown="Profondita' della falda a destra (m) ... ? 100"
screen_answers 5 10 "Spinta passiva ............... ? 3.0m" "Peso secco a sinistra (kN/m3) .......... ? abc"
wait_for_text "Strato  2"
last_shown="Peso saturo a destra (kN/m3) ... ? 20"
screen_answers 15 10 "Spessore (m) .................... ? 10¸.4" "Coesione (kN/m2) ................. ? ±1.5" \
    "Profondita' della falda a destra (m) ... ?"
key Enter Enter Enter
wait_for_text "PREMERE PER USCIRE"
history_and_screen | grep -q 'palancola' && fail "a warning in the dialogue's window"
key Enter
[ "$(exit_status)" = "status 0" ] || fail "exit status $(exit_status)"

# The values: those of the numbers taken, given plainly through a pipe.
printf '%s\n' "${taken[@]}" | "$program" 2>"$TMUX_DIR/piped.err" | tr -d '\r' |
    grep -E "^(Lunghezza palo|Forza ancoraggio|Momento|Profondita' Mmax|Forza di taglio)" >"$TMUX_DIR/piped"
history_and_screen | grep -E "^(Lunghezza palo|Forza ancoraggio|Momento|Profondita' Mmax|Forza di taglio)" |
    grep -v ' ? ' | sed 's/ *$//' >"$TMUX_DIR/typed"
[ "$(wc -l <"$TMUX_DIR/piped")" = 24 ] || fail "not 24 result lines from the pipe"
diff "$TMUX_DIR/piped" "$TMUX_DIR/typed" >&2 || fail "the results are not those of the values taken"

# The warnings, after the last pause line, in the order of the questions;
# then those of the results, as for the values piped.
cat >"$TMUX_DIR/expected" <<'ERR'
palancola: warning: "Profondita' ancoraggio": "1,5" was read as 1; the decimal separator is the point
palancola: warning: "Lunghezza palo IIa ipotesi": "7 8" was read as 7; only the first field of a line is read
palancola: warning: "Lunghezza palo IIIa ipotesi": "12,5 kN" was read as 12; the decimal separator is the point
palancola: warning: layer 1: "Spinta passiva": "3.0m" was read as 3; the text after the number was not read
palancola: warning: layer 1: "Peso secco a sinistra": "abc" was read as 0; it holds no number
palancola: warning: layer 2: "Spessore": "10¸.4" was read as 10; the text after the number was not read
palancola: warning: layer 2: "Coesione": "±1.5" was read as 0; it holds no number
ERR
cat "$TMUX_DIR/piped.err" >>"$TMUX_DIR/expected"
t capture-pane -p -J -S - | sed 's/ *$//' | sed -n '/^PREMERE PER USCIRE?$/,$p' | sed '1d' |
    sed '/^$/d' >"$TMUX_DIR/after"
diff "$TMUX_DIR/expected" "$TMUX_DIR/after" >&2 || fail "the warnings after the dialogue differ"
echo PASS
