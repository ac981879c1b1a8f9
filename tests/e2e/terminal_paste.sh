# A paste never loses a key: a whole run of twenty layers (723 bytes, more
# than the 511 keys the key queue holds) pasted at the first question in one
# piece must give the same results as the same answers over a pipe; the
# anchor depth, the first answer, must be read as 1.5 (losing the keys the
# queue cannot hold would make it .5).
set -u
program=$1
source "$(dirname "$0")/lib/tmux.sh"

paste=$TMUX_DIR/paste
{
    # The worked example's wall; its first layer, then nineteen of half a
    # metre with its second layer's soil.
    printf '1.5\r8.40\r7.80\r7.20\r20\r'
    printf '5\r0\r0.33\r3.00\r0\r0\r100\r18\r20\r100\r'
    for layer in $(seq 19); do printf '0.50\r0\r0.3\r3.3\r18\r20\r100\r18\r20\r100\r'; done
    printf '\r\r\r\r'
} >"$paste"
[ "$(wc -c <"$paste")" = 723 ] || fail "the paste is $(wc -c <"$paste") bytes"

# result_lines: the result blocks' lines without the pauses, from a
# transcript on standard input.
result_lines() { tr -d '\r' | sed 's/ *$//' | sed -n '/SOLUZIONE PER PALO OTTIMIZZATO/,$p' | grep -v '^PREMERE' | grep -v '^$'; }
"$program" <"$paste" | result_lines >"$TMUX_DIR/piped"
grep -qxF "Forza ancoraggio (kN):   40.777" "$TMUX_DIR/piped" || fail "the piped run does not give the expected anchor force"

tmux_start "$program" 80 25
wait_for_text "ancoraggio"
wait_for_cursor "44,3"
t load-buffer -b answers "$paste"
t paste-buffer -d -b answers
[ "$(exit_status)" = "status 0" ] || fail "ended with $(exit_status)"
history_and_screen | result_lines >"$TMUX_DIR/pasted"
diff "$TMUX_DIR/piped" "$TMUX_DIR/pasted" >&2 || fail "the pasted answers gave other results"
echo PASS
