# Shared helpers for the terminal tests: a private tmux server with its own
# configuration, one pane of an exact size running the program without a
# shell, keys sent as bytes, and the screen read back by polling.
#
# Use: source this file, then tmux_start <program> [columns rows].

TMUX_DIR=$(mktemp -d)
TMUX_SERVERS=0
TMUX_SOCKET=$TMUX_DIR/sock.0
cat >"$TMUX_DIR/tmux.conf" <<'CONF'
set-option -g status off
set-option -g history-limit 100000
set-option -g remain-on-exit on
set-option -g remain-on-exit-format ''
set-option -s escape-time 0
CONF

tmux_cleanup() {
    local socket
    for socket in "$TMUX_DIR"/sock.*; do tmux -S "$socket" kill-server 2>/dev/null; done
    rm -rf "$TMUX_DIR"
}

# Each run gets a server of its own: a new one is not started on the socket
# of one that is still shutting down.
new_server() {
    [ -S "$TMUX_SOCKET" ] && t kill-server 2>/dev/null
    TMUX_SERVERS=$((TMUX_SERVERS + 1))
    TMUX_SOCKET=$TMUX_DIR/sock.$TMUX_SERVERS
}
trap tmux_cleanup EXIT

t() { tmux -S "$TMUX_SOCKET" -f "$TMUX_DIR/tmux.conf" "$@"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    t capture-pane -p -N 2>/dev/null | cat -A >&2
    echo "--- cursor: $(cursor 2>/dev/null)" >&2
    exit 1
}

# tmux_start <program> [columns rows]
tmux_start() {
    local program=$1 columns=${2:-80} rows=${3:-25}
    new_server
    t new-session -d -x "$columns" -y "$rows" \
        env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C "$program"
    t set-option -w window-size manual
    t resize-window -x "$columns" -y "$rows"
    local size
    size=$(t display -p '#{pane_width}x#{pane_height}')
    [ "$size" = "${columns}x${rows}" ] || fail "pane is $size, not ${columns}x${rows}"
    PANE_PID=$(t display -p '#{pane_pid}')
}

# tmux_start_command <columns> <rows> <shell command>: the program inside a
# command line of its own (for redirections).
tmux_start_command() {
    local columns=$1 rows=$2 command=$3
    new_server
    t new-session -d -x "$columns" -y "$rows" \
        env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C bash --noprofile --norc -c "$command"
    t set-option -w window-size manual
    t resize-window -x "$columns" -y "$rows"
    PANE_PID=$(t display -p '#{pane_pid}')
}

# Text typed as bytes (send-keys -l would drop a ';').
type_text() {
    local hex
    hex=$(printf '%s' "$1" | od -An -tx1 -v | tr -s ' \n' '  ')
    [ -n "${hex// /}" ] && t send-keys -H $hex
}
key() { t send-keys "$@"; }
# A line typed and ended with Enter.
answer() { type_text "$1"; key Enter; }

screen() { t capture-pane -p -N; }
history_and_screen() { t capture-pane -p -N -S -; }
cursor() { t display -p '#{cursor_x},#{cursor_y}'; }

# Polls until the screen holds the given fixed text (up to 10 s).
wait_for_text() {
    local i
    for i in $(seq 400); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.025
    done
    fail "text not shown: '$1'"
}

# Polls until the screen's rows, trailing blanks dropped, equal the file's
# (up to 10 s), then checks the cursor cell (0-based "x,y") if given.
wait_for_screen() {
    local expected=$1 cell=${2:-} i
    for i in $(seq 400); do
        if [ "$(screen | sed 's/ *$//')" = "$(sed 's/ *$//' "$expected")" ] &&
            { [ -z "$cell" ] || [ "$(cursor)" = "$cell" ]; }; then
            return 0
        fi
        sleep 0.025
    done
    echo "--- expected:" >&2
    cat -A "$expected" >&2
    [ -n "$cell" ] && echo "--- expected cursor: $cell" >&2
    fail "screen differs"
}

# Polls until the cursor stands in the cell (0-based "x,y").
wait_for_cursor() {
    local i
    for i in $(seq 400); do
        [ "$(cursor)" = "$1" ] && return 0
        sleep 0.025
    done
    fail "cursor not at $1"
}

# How the finished program ended: "status N" or "signal N". From the
# zombie's /proc entry (field 52, the status as waitpid reports it) while
# tmux has not reaped it yet, otherwise from what tmux recorded (which may
# be empty for a while after the end). Returns once tmux shows the pane
# dead as well: it has then read the end of the program's output, so the
# screen and the history hold everything the program wrote. Waits up to
# 10 s.
exit_status() {
    local i fields code ended=""
    for i in $(seq 400); do
        if [ -z "$ended" ]; then
            fields=$(sed 's/.*) //' "/proc/$PANE_PID/stat" 2>/dev/null)
            if [ "${fields%% *}" = Z ]; then
                code=$(echo "$fields" | cut -d' ' -f50)
                if [ $((code & 127)) -ne 0 ]; then ended="signal $((code & 127))"; else ended="status $((code >> 8))"; fi
            elif [ "$(t display -p '#{pane_dead}')" = 1 ]; then
                local signal status
                signal=$(t display -p '#{pane_dead_signal}')
                status=$(t display -p '#{pane_dead_status}')
                if [ -n "$signal" ]; then ended="signal $signal"; elif [ -n "$status" ]; then ended="status $status"; fi
            fi
        fi
        if [ -n "$ended" ] && [ "$(t display -p '#{pane_dead}')" = 1 ]; then
            echo "$ended"
            return 0
        fi
        sleep 0.025
    done
    fail "program did not end"
}
