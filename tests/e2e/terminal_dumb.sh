# A terminal that takes no escape sequences (TERM=dumb, TERM unset, a size
# that cannot be read): the program writes none at all, every byte it
# writes is recorded and checked. Its output is plain lines as over a pipe,
# nothing is cleared, and the questions are answered with the terminal's own
# line editing (Backspace erases, Ctrl+D ends a line without a line end);
# the terminal's mode is given back at the end.
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

# no_escape <what>: the recorded bytes, without the pane shell's closing
# title (OSC 2, after the program's end), hold no ESC.
no_escape() {
    sed 's/\x1b\]2;exit [0-9]*\x1b\\$//' "$TMUX_DIR/output" | grep -q $'\e' &&
        fail "$1: escape sequences written: $(grep -ao $'\e.\{0,8\}' "$TMUX_DIR/output" | head -3 | cat -A)"
    return 0
}
# wait_for_prompts <n>: the n-th question (or pause) has been written.
wait_for_prompts() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    until [ "$(grep -o '? ' "$TMUX_DIR/output" | wc -l)" -ge "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "question $1 was not asked"
        sleep 0.02
    done
}

# TERM=dumb: the worked example, each answer typed once its question is
# there; the first edited with Backspace, the second ended by Ctrl+D.
TMUX_ENV=(PATH=/usr/bin:/bin TERM=dumb LANG=C)
tmux_start_recorded 80 25 "'$program'"
wait_for_prompts 1
type_text 1x; key BSpace; type_text .5; key Enter
wait_for_prompts 2
type_text 8.4; key C-d
n=2
for value in 7.8 7.2 2 5 0 0.33 3.0 0 0 100 18 20 100 10 0 0.3 3.3 18 20 100 18 20 100 "" "" "" ""; do
    n=$((n + 1))
    wait_for_prompts $n
    answer "$value"
done
[ "$(exit_status)" = "status 0" ] || fail "TERM=dumb: ended with $(exit_status)"
no_escape "TERM=dumb"
history_and_screen | sed 's/ *$//' >"$TMUX_DIR/seen"
[ "$(head -4 "$TMUX_DIR/seen")" = "Palancola su terreno stratificato
Modello Blum

Profondita' ancoraggio (m) .............. ? 1.5" ] || fail "TERM=dumb: the title lines and the first answer are not plain lines"
grep -qxF "Lunghezza palo Ia ipotesi................. ? 8.4" "$TMUX_DIR/seen" || fail "TERM=dumb: the line ended by Ctrl+D has no line end"
grep -qxF "Strato  2" "$TMUX_DIR/seen" || fail "TERM=dumb: the second layer's screen is missing (cleared?)"
grep -qxF "Forza ancoraggio (kN):   40.931" "$TMUX_DIR/seen" || fail "TERM=dumb: the answers did not give the anchor force 40.931"
grep -qxF "Lunghezza palo Ia ipotesi (m):    8.400" "$TMUX_DIR/seen" || fail "TERM=dumb: Ctrl+D did not end the answer 8.4"
[ "$(grep -c '^PREMERE PER CONTINUARE?$' "$TMUX_DIR/seen")" = 3 ] || fail "TERM=dumb: not three pause lines"

# TERM unset, answers typed ahead in one burst (the terminal keeps them
# line by line), the mode before and after recorded.
dir=$TMUX_DIR/unset
mkdir "$dir"
TMUX_ENV=(PATH=/usr/bin:/bin LANG=C)
tmux_start_recorded 80 25 "stty -g >'$dir/before'; '$program'; status=\$?; stty -g >'$dir/after'; (exit \$status)"
wait_for_prompts 1
type_text $'1.5\r8.4\r7.8\r7.2\r0\r\r\r\r\r'
[ "$(exit_status)" = "status 0" ] || fail "TERM unset: ended with $(exit_status)"
no_escape "TERM unset"
cmp -s "$dir/before" "$dir/after" || fail "TERM unset: mode not restored: $(cat "$dir/before") -> $(cat "$dir/after")"
[ "$(grep -o 'PREMERE PER' "$TMUX_DIR/output" | wc -l)" = 4 ] || fail "TERM unset: not four pauses"

# A terminal whose size cannot be read (0 rows, 0 columns).
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C)
tmux_start_recorded 80 25 "stty rows 0 cols 0; '$program'"
wait_for_prompts 1
type_text $'1.5\r8.4\r7.8\r7.2\r0\r\r\r\r\r'
[ "$(exit_status)" = "status 0" ] || fail "no size: ended with $(exit_status)"
no_escape "no size"
grep -qF "Profondita' ancoraggio (m) .............. ? 1.5" "$TMUX_DIR/output" || fail "no size: the first answer is not a plain line"
echo PASS
