# The worked example typed at the prompts of an 80 x 25 terminal: the title
# screen, the two layer screens, the result screens scrolling line by line
# from the second-hypothesis block, what stays in the history, exit status 0.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
tmux_start "$program" 80 25

expect=$TMUX_DIR/expected

# The five general questions; the last answer is checked before its Enter,
# which clears the screen for the first layer.
wait_for_text "ancoraggio"
for value in 1.5 8.4 7.8 7.2; do answer $value; done
type_text 2
cat >"$expect" <<'SCREEN'
Palancola su terreno stratificato
Modello Blum

Profondita' ancoraggio (m) .............. ? 1.5
Lunghezza palo Ia ipotesi................. ? 8.4
Lunghezza palo IIa ipotesi................. ? 7.8
Lunghezza palo IIIa ipotesi................. ? 7.2
Numero degli strati ................. ? 2
SCREEN
for i in $(seq 17); do echo >>"$expect"; done
wait_for_screen "$expect" "41,7"
key Enter

# layer <counter> <ten answers>: one layer screen, checked before the last Enter.
layer() {
    local counter=$1
    shift
    wait_for_text "Strato  $counter"
    local values=("$@")
    for i in $(seq 0 8); do answer "${values[$i]}"; done
    type_text "${values[9]}"
    cat >"$expect" <<SCREEN
Strato  $counter

Spessore (m) .................... ? ${values[0]}
Coesione (kN/m2) ................. ? ${values[1]}
Spinta attiva ................ ? ${values[2]}
Spinta passiva ............... ? ${values[3]}
Peso secco a sinistra (kN/m3) .......... ? ${values[4]}
Peso saturo a sinistra (kN/m3) .... ? ${values[5]}
Profondita' della falda a sinistra (m) .... ? ${values[6]}
Peso secco a destra (kN/m3) ......... ? ${values[7]}
Peso saturo a destra (kN/m3) ... ? ${values[8]}
Profondita' della falda a destra (m) ... ? ${values[9]}
SCREEN
    for i in $(seq 13); do echo >>"$expect"; done
    wait_for_screen "$expect" "$((43 + ${#values[9]})),11"
    key Enter
}
layer 1 5 0 0.33 3.0 0 0 100 18 20 100
layer 2 10 0 0.3 3.3 18 20 100 18 20 100

# All 40 lines after the clear before the results; the pause lines show
# their text, "? " and the empty answer.
lines=$TMUX_DIR/lines
cat >"$lines" <<'LINES'
 
********* SOLUZIONE PER PALO OTTIMIZZATO *********
 
Lunghezza palo ottimizzato (m):    7.590
Forza ancoraggio (kN):   40.931
Momento massimo (kNm/m) ...........   39.902
Profondita' Mmax (m) ...........    3.705
Forza di taglio al piede ...........   78.633
Momento al piede ................    0.000
 
********* SOLUZIONE PER PALO Ia IPOTESI *********
 
Lunghezza palo Ia ipotesi (m):    8.400
Forza ancoraggio (kN):   25.627
Momento massimo (kNm/m) ...........   39.902
Profondita' Mmax (m) ...........    3.705
Forza di taglio al piede ...........  172.701
Momento al piede ................    0.000
PREMERE PER CONTINUARE? 
 
********* SOLUZIONE PER PALO IIa IPOTESI *********
 
Lunghezza palo IIa ipotesi (m):    7.800
Forza ancoraggio (kN):   37.900
Momento massimo (kNm/m) ...........   39.902
Profondita' Mmax (m) ...........    3.705
Forza di taglio al piede ...........  100.557
Momento al piede ................    0.000
PREMERE PER CONTINUARE? 
 
********* SOLUZIONE PER PALO IIIa IPOTESI *********
 
Lunghezza palo IIIa ipotesi (m):    7.200
Forza ancoraggio (kN):   44.895
Momento massimo (kNm/m) ...........   49.023
Profondita' Mmax (m) ...........    3.885
Forza di taglio al piede ...........   42.573
Momento al piede ................   -0.000
PREMERE PER CONTINUARE? 
PREMERE PER USCIRE? 
LINES

# screen_of <first line> <last line> [empty rows]: the window showing
# those lines, then empty rows to fill 25.
screen_of() {
    sed -n "$1,$2p" "$lines" >"$expect"
    local rows=$(($2 - $1 + 1))
    for i in $(seq $((25 - rows))); do echo >>"$expect"; done
}

# First screenful: the optimized and first-hypothesis blocks and the first
# pause, under one clear.
screen_of 1 19
wait_for_screen "$expect" "24,18"
[ "$(history_and_screen | wc -l)" = 25 ] || fail "rows went into the history before the results scrolled"

# From the second-hypothesis block on, the window scrolls line by line.
key Enter
screen_of 5 29
wait_for_screen "$expect" "24,24"
key Enter
screen_of 15 39
wait_for_screen "$expect" "24,24"
key Enter
screen_of 16 40
wait_for_screen "$expect" "20,24"
key Enter
screen_of 17 40
status=$(exit_status)
[ "$status" = "status 0" ] || fail "ended with $status"
wait_for_screen "$expect" "0,24"

# The history holds the lines scrolled away, in order, then the window.
history_and_screen | sed 's/ *$//' >"$TMUX_DIR/history"
{ sed 's/ *$//' "$lines"; echo; } | diff - "$TMUX_DIR/history" >&2 || fail "history differs"
echo "PASS"
