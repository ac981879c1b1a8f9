# Only one of the two standard streams a terminal.
#  - Keyboard a terminal, output into a pipe (palancola | tee log): the
#    prompt and the editing show on the terminal while the line is typed;
#    the pipe gets the plain transcript with each question line once.
#  - Keyboard a terminal, output into a file (palancola > file): the same,
#    and the terminal's copy of each question is erased once it is answered.
#  - Output a terminal, input from a file: the screen rules hold, no prompt
#    is written.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"
answers=(1.5 8.4 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100 "" "" "" "")

log=$TMUX_DIR/log
tmux_start_command 80 25 "'$program' | tee '$log'"
wait_for_text "ancoraggio"
type_text 1.
wait_for_text "Profondita' ancoraggio (m) .............. ? 1."
wait_for_cursor "46,3"
type_text 5
key Enter
wait_for_text "Lunghezza palo Ia ipotesi"
type_text 8.4
wait_for_text "Lunghezza palo Ia ipotesi................. ? 8.4"
key Enter
wait_for_text "Lunghezza palo IIa ipotesi"
[ "$(screen | grep -cF "Lunghezza palo Ia ipotesi................. ? 8.4")" = 1 ] || fail "the answered line is not shown exactly once"
# lines_in <file>: how many line ends it holds.
lines_in() { tr -cd '\n' <"$1" | wc -c; }
lines=5
for value in "${answers[@]:2}"; do
    # Each answer only once the previous one has reached the log.
    deadline=$((SECONDS + WAIT_SECONDS))
    until [ "$(lines_in "$log")" -ge $lines ]; do
        [ $SECONDS -lt $deadline ] || fail "the log stopped at $(lines_in "$log") lines"
        sleep 0.02
    done
    [ -n "$value" ] && type_text "$value"
    key Enter
    lines=$((lines + 1))
done
[ "$(exit_status)" = "status 0" ] || fail "palancola | tee ended with $(exit_status)"
{
    printf 'Palancola su terreno stratificato\r\nModello Blum\r\n\r\n'
    printf "Profondita' ancoraggio (m) .............. ? 1.5\r\n"
    printf 'Lunghezza palo Ia ipotesi................. ? 8.4\r\n'
} >"$TMUX_DIR/head"
head -c "$(wc -c <"$TMUX_DIR/head")" "$log" | cmp -s - "$TMUX_DIR/head" || fail "log does not begin with the plain transcript: $(head -5 "$log" | cat -A)"
grep -qF $'Forza ancoraggio (kN):   40.931\r' "$log" || fail "no optimized anchor force in the log"
[ "$(grep -c $'^PREMERE PER CONTINUARE? \r$' "$log")" = 3 ] || fail "three pause lines expected in the log"
tail -c 22 "$log" | cmp -s - <(printf 'PREMERE PER USCIRE? \r\n') || fail "log does not end with the last pause"
grep -q $'\e' "$log" && fail "escape sequences in the log"

# Output into a file: once a question is answered its copy on the terminal
# is erased, and the next question takes its place.
file=$TMUX_DIR/file
tmux_start_command 80 25 "'$program' >'$file'"
wait_for_text "ancoraggio"
answer 1.5
wait_for_text "Lunghezza palo Ia ipotesi"
wait_for_cursor "45,0"
[ "$(screen | sed 's/ *$//' | grep -v '^$')" = "Lunghezza palo Ia ipotesi................. ?" ] ||
    fail "the answered question was not erased from the terminal"
for value in "${answers[@]:1}"; do answer "$value"; done
[ "$(exit_status)" = "status 0" ] || fail "palancola > file ended with $(exit_status)"
[ "$(screen | sed 's/ *$//' | grep -v '^$')" = "" ] || fail "the last pause was not erased from the terminal"
head -c "$(wc -c <"$TMUX_DIR/head")" "$file" | cmp -s - "$TMUX_DIR/head" || fail "the file does not begin with the plain transcript"
tail -c 22 "$file" | cmp -s - <(printf 'PREMERE PER USCIRE? \r\n') || fail "the file does not end with the last pause"
grep -q $'\e' "$file" && fail "escape sequences in the file"

# Output a terminal, input from a file.
input=$TMUX_DIR/input
printf '%s\n' "${answers[@]}" >"$input"
tmux_start_command 80 25 "'$program' <'$input'"
wait_for_text "Momento al piede ................   -0.000"
history_and_screen | grep -q "PREMERE\|?" && fail "a prompt was written although the input is a file"
[ "$(screen | sed -n 24p)" = "Momento al piede ................   -0.000" ] || fail "the last block line is not on row 24"
[ "$(screen | sed -n 1p)" = "Lunghezza palo Ia ipotesi (m):    8.400" ] || fail "the window does not show block lines 13 to 36"
echo PASS
