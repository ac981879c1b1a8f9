# Shared helpers for the terminal tests: a private tmux server with its own
# configuration, one pane of an exact size running the program, keys sent as
# bytes, and the screen read back by polling. Nothing here waits for a
# while: every wait is for a state (a text, a screen, a cursor cell, the
# exit status), with a generous deadline for a loaded machine.
#
# Use: source this file, then tmux_start <program> [columns rows].

TMUX_DIR=$(mktemp -d)
TMUX_SERVERS=0
TMUX_SOCKET=$TMUX_DIR/sock.0
WAIT_SECONDS=${WAIT_SECONDS:-60}
cat >"$TMUX_DIR/tmux.conf" <<'CONF'
set-option -g status off
set-option -g history-limit 100000
set-option -g remain-on-exit on
set-option -g remain-on-exit-format ''
set-option -s escape-time 0
CONF
# The pane's own process: runs the command line given, then writes its exit
# status into the pane's title (OSC 2). The title comes after everything the
# program wrote, so once tmux shows it, it has drawn all of that too. Then it
# stays until the server ends: when a pane's process ends, tmux may close the
# terminal before it has read what is still buffered there, and the end of
# the output (a fast program's last screens, the title) would be lost. The
# traps keep this shell alive when Ctrl+C or a hang-up reaches the whole
# process group; the program itself gets the signals' default handling.
cat >"$TMUX_DIR/run" <<'RUN'
trap : INT QUIT TERM HUP
eval "$1"
printf '\033]2;exit %s\033\\' "$?"
exec sleep infinity
RUN
# The environment of the program: set TMUX_ENV before tmux_start to change it.
TMUX_ENV=(PATH=/usr/bin:/bin TERM=xterm-256color LANG=C)

# Ends the processes of a pane: every one in its session (a pane's process
# leads a session of its own). The pane's shell waits in sleep once its
# command is done, and a server going away does not take it along.
end_pane_processes() {
    local session
    for session in "$@"; do pkill -KILL -s "$session" 2>/dev/null; done
    return 0
}

# Ends the server on the socket with the processes of its panes.
end_server() {
    end_pane_processes $(tmux -S "$1" list-panes -a -F '#{pane_pid}' 2>/dev/null)
    tmux -S "$1" kill-server 2>/dev/null
}

# Every pane's process started, for the servers that a test ended itself.
PANE_PIDS=()

tmux_cleanup() {
    local socket
    for socket in "$TMUX_DIR"/sock.*; do end_server "$socket"; done
    end_pane_processes "${PANE_PIDS[@]}"
    rm -rf "$TMUX_DIR"
}

# Each run gets a server of its own: a new one is not started on the socket
# of one that is still shutting down.
new_server() {
    [ -S "$TMUX_SOCKET" ] && end_server "$TMUX_SOCKET"
    TMUX_SERVERS=$((TMUX_SERVERS + 1))
    TMUX_SOCKET=$TMUX_DIR/sock.$TMUX_SERVERS
}
trap tmux_cleanup EXIT

t() { tmux -S "$TMUX_SOCKET" -f "$TMUX_DIR/tmux.conf" "$@"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    t capture-pane -p -N 2>/dev/null | cat -A >&2
    echo "--- cursor: $(cursor 2>/dev/null), title: $(t display -p '#{pane_title}' 2>/dev/null)" >&2
    exit 1
}

# tmux_start_command <columns> <rows> <shell command>: a pane of that size
# running the command line (the program, with redirections if needed).
tmux_start_command() {
    local columns=$1 rows=$2 command=$3
    new_server
    t new-session -d -x "$columns" -y "$rows" env -i "${TMUX_ENV[@]}" sh "$TMUX_DIR/run" "$command"
    t set-option -w window-size manual
    t resize-window -x "$columns" -y "$rows"
    local size
    size=$(t display -p '#{pane_width}x#{pane_height}')
    [ "$size" = "${columns}x${rows}" ] || fail "pane is $size, not ${columns}x${rows}"
    PANE_PID=$(t display -p '#{pane_pid}')
    PANE_PIDS+=("$PANE_PID")
    PANE_TTY=$(t display -p '#{pane_tty}')
}

# tmux_start <program> [columns rows]
tmux_start() {
    tmux_start_command "${2:-80}" "${3:-25}" "$(printf "'%s'" "$1")"
}

# tmux_start_recorded <columns> <rows> <shell command>: the same, with every
# byte written to the terminal from the command's start recorded into
# $TMUX_DIR/output (the command waits until the recording runs).
tmux_start_recorded() {
    local go=$TMUX_DIR/go.$((TMUX_SERVERS + 1))
    rm -f "$TMUX_DIR/output"
    tmux_start_command "$1" "$2" "while [ ! -e '$go' ]; do sleep 0.02; done; $3"
    t pipe-pane -o "cat >>'$TMUX_DIR/output'"
    touch "$go"
}

# The process id of the program started in the pane (a process named
# palancola below the pane's shell), once it runs.
program_pid() {
    local deadline=$((SECONDS + WAIT_SECONDS)) pid child
    while [ $SECONDS -lt $deadline ]; do
        for pid in $(cat /proc/"$PANE_PID"/task/*/children 2>/dev/null); do
            [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = palancola ] && { echo "$pid"; return 0; }
            for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
                [ "$(cat /proc/"$child"/comm 2>/dev/null)" = palancola ] && { echo "$child"; return 0; }
            done
        done
        sleep 0.02
    done
    fail "the program did not start"
}

# poll_until <what did not happen> <command...>: runs the command until it
# succeeds, within a deadline generous for a loaded machine; otherwise the
# test fails with the message.
poll_until() {
    local what=$1 deadline=$((SECONDS + WAIT_SECONDS))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 0.02
    done
    fail "$what"
}

# Whether the process has ended (gone, or a zombie not yet reaped).
process_ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)
    [ -z "$state" ] || [ "$state" = Z ]
}
wait_for_end() { poll_until "process $1 did not end" process_ended "$1"; }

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
# The screen, then the cursor cell on a line of its own, from the same
# instant.
screen_and_cursor() { t capture-pane -p -N \; display -p '#{cursor_x},#{cursor_y}'; }

# Polls until the screen holds the given fixed text.
screen_holds() { screen | grep -qF -- "$1"; }
wait_for_text() { poll_until "text not shown: '$1'" screen_holds "$1"; }

# Polls until the screen's rows, trailing blanks dropped, equal the file's,
# and the cursor stands in the cell (0-based "x,y") if one is given.
wait_for_screen() {
    local expected=$1 cell=${2:-} deadline=$((SECONDS + WAIT_SECONDS)) now
    local want
    want=$(sed 's/ *$//' "$expected")
    while [ $SECONDS -lt $deadline ]; do
        now=$(screen_and_cursor)
        if [ "$(printf '%s\n' "$now" | sed '$d' | sed 's/ *$//')" = "$want" ] &&
            { [ -z "$cell" ] || [ "$(printf '%s\n' "$now" | tail -1)" = "$cell" ]; }; then
            return 0
        fi
        sleep 0.02
    done
    echo "--- expected:" >&2
    cat -A "$expected" >&2
    [ -n "$cell" ] && echo "--- expected cursor: $cell" >&2
    fail "screen differs"
}

# expect_row <y> <text> <cursor x,y>: polls until row y (0-based), trailing
# blanks dropped, reads text and the cursor stands in the cell.
expect_row() {
    local y=$1 text=$2 cell=$3 deadline=$((SECONDS + WAIT_SECONDS)) now
    while [ $SECONDS -lt $deadline ]; do
        now=$(screen_and_cursor)
        if [ "$(printf '%s\n' "$now" | sed -n "$((y + 1))p" | sed 's/ *$//')" = "$text" ] &&
            [ "$(printf '%s\n' "$now" | tail -1)" = "$cell" ]; then
            return 0
        fi
        sleep 0.02
    done
    fail "row $y is not '$text' with the cursor at $cell"
}

# Polls until the cursor stands in the cell (0-based "x,y").
cursor_at() { [ "$(cursor)" = "$1" ]; }
wait_for_cursor() { poll_until "cursor not at $1" cursor_at "$1"; }

# How the program ended: "status N" as the shell reports it (128 + the
# signal for a signal), once the pane's title tells it; by then everything
# the program wrote is on the screen.
exit_status() {
    local deadline=$((SECONDS + WAIT_SECONDS)) title
    while [ $SECONDS -lt $deadline ]; do
        title=$(t display -p '#{pane_title}')
        case $title in "exit "*) echo "status ${title#exit }"; return 0 ;; esac
        sleep 0.02
    done
    fail "program did not end"
}

# Polls until the file holds at least the given number of bytes.
file_has_bytes() { [ "$(wc -c <"$1" 2>/dev/null || echo 0)" -ge "$2" ]; }
wait_for_bytes() { poll_until "$1 holds fewer than $2 bytes" file_has_bytes "$1" "$2"; }

# Polls until the file holds the given fixed text.
file_holds() { grep -qF -- "$2" "$1" 2>/dev/null; }
wait_for_file_text() { poll_until "$1 does not hold '$2'" file_holds "$1" "$2"; }
