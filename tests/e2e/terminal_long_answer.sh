# An answer typed at the terminal that is longer than a field: the worked
# example with its anchor depth written with 67 zeros after 1.5. The value
# is that of the field's first 67 characters, and the warning after the
# dialogue says that the field was cut.
set -u
program=$1
tests_dir=$2
source "$(dirname "$0")/lib/tmux.sh"
tmux_start "$program" 80 25

long="1.5$(printf '0%.0s' $(seq 67))"
wait_for_text "ancoraggio"
answer "$long"
for value in $(sed -n 2,25p "$tests_dir/golden/worked_example.in"); do answer "$value"; done
wait_for_text "PREMERE PER CONTINUARE"
key Enter Enter Enter
wait_for_text "PREMERE PER USCIRE"
key Enter
[ "$(exit_status)" = "status 0" ] || fail "exit status $(exit_status)"

history_and_screen | grep -qxF "Lunghezza palo ottimizzato (m):    7.590" ||
    fail "the long anchor depth did not give the worked example"
expected="palancola: warning: \"Profondita' ancoraggio\": \"${long:0:40}...\" was read as 1.5; a field longer than 67 characters was cut; the rest was not read"
t capture-pane -p -J -S - | sed 's/ *$//' | sed -n '/^PREMERE PER USCIRE?$/,$p' | sed '1d' | sed '/^$/d' >"$TMUX_DIR/after"
[ "$(cat "$TMUX_DIR/after")" = "$expected" ] || fail "the warning after the dialogue: $(cat "$TMUX_DIR/after")"
echo PASS
