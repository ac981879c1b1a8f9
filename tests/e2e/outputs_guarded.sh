#!/usr/bin/env bash
# The output files never destroy what they replace, tried as another user
# would and as root (other users' ids through setpriv, which needs no
# account):
#  - a symbolic link, the last component or a folder on the way, is
#    followed only when its owner is the user or the owner of its folder,
#    whatever the kernel's own rule; a link to nothing yet is written through a
#    temporary, so a write that fails leaves nothing under either name;
#  - what the user could not write with the shell's > (a read-only file, a
#    folder without write permission) is refused, status 1;
#  - a file of another owner or group, or with other hard links, keeps its
#    owner, group, mode and links; a set-user-ID file is refused; a full
#    disk or a file size limit leaves the old content;
#  - a 250-byte name is written; a signal while the temporary is open leaves
#    no temporary; the folder is synced after the rename;
#  - a file name with a line feed stays on the message's one line;
#  - before any question: the report and the diagrams in one file, an output
#    named twice, an output that is standard input's file or a closed
#    standard stream are usage errors; a message names the argument at fault.
source "$(dirname "$0")/lib/piped.sh"
golden_in=$tests_dir/golden/worked_example.in
golden_out=$tests_dir/golden/worked_example.out
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    # As the browser test does: under CI the test must run.
    [ "${CI:-}" = true ] && { echo "FAIL: needs root and setpriv, to run as other users" >&2; exit 1; }
    echo "SKIP: needs root and setpriv, to run as other users"
    exit 77
fi
# Ids that no account uses: this run's own.
owner=$((3000000000 + $$ % 100000 * 4))
stranger=$((owner + 1))
group=$((owner + 2))
as() {
    local uid=$1
    shift
    setpriv --reuid "$uid" --regid "$uid" --clear-groups "$@"
}
# The program where every user may run it.
mkdir -m 755 "$work/bin"
cp "$program" "$work/bin/palancola"
chmod 755 "$work" "$work/bin/palancola"
program=$work/bin/palancola

# limited <command...>: the command under a file size limit of 50 blocks.
limited() { bash -c 'ulimit -f 50 && exec "$@"' - "$@"; }
# run <name> <expected status> [<command before the program>...] --
# <arguments...>: the worked example, output in $work/<name>.out and .err;
# the dialogue must be whole unless the status is 2 (then nothing may be on
# standard output).
run() {
    local name=$1 expected=$2 status=0 runner=()
    shift 2
    while [ "$1" != -- ]; do runner+=("$1"); shift; done
    shift
    "${runner[@]}" "$program" "$@" <"$golden_in" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected: $(cat "$work/$name.err")"
    if [ "$expected" = 2 ]; then
        [ -s "$work/$name.out" ] && fail "$name: a question was asked"
    else
        cmp -s "$work/$name.out" "$golden_out" || fail "$name: the dialogue's output changed"
    fi
    return 0
}
# says <name> <line>: standard error is that one line.
says() { [ "$(cat "$work/$1.err")" = "$2" ] || fail "$1: said '$(cat "$work/$1.err")', not '$2'"; }
holds() { [ "$(cat "$1")" = "$2" ] || fail "$1 holds '$(head -c 100 "$1")', not '$2'"; }
no_temporary() { ! ls -A "$1" | grep -q '^\.' || fail "a temporary was left in $1: $(ls -A "$1" | grep '^\.')"; }
"$program" --diagrams "$work/expected.csv" <"$golden_in" >/dev/null || fail "the diagrams were not written"

# A link to nothing yet, and a write that fails: neither name holds a cut file.
mkdir "$work/dangling"
ln -s t.html "$work/dangling/link.html"
run dangling 1 limited -- --report "$work/dangling/link.html"
says dangling "palancola: cannot write the report to '$work/dangling/link.html': File too large"
[ -e "$work/dangling/t.html" ] && fail "dangling: $(wc -c <"$work/dangling/t.html") bytes left in t.html"
[ -L "$work/dangling/link.html" ] || fail "dangling: the link is gone"
no_temporary "$work/dangling"
# Without the limit it is written, through the link.
run dangling-written 0 -- --diagrams "$work/dangling/link.html"
cmp -s "$work/dangling/t.html" "$work/expected.csv" || fail "dangling-written: the file it names is not the diagrams"

# A link another user planted in a folder all may write to, leading to a
# file of root's: refused. One that the folder's owner made is followed.
mkdir -m 1777 "$work/shared"
echo "root's own" >"$work/private"
as "$stranger" ln -s ../private "$work/shared/planted.html"
run planted 1 -- --report "$work/shared/planted.html"
says planted "palancola: cannot write the report to '$work/shared/planted.html': not following a symbolic link of another owner"
holds "$work/private" "root's own"
# The same for a link on the way to the file, to a folder of root's,
# whatever fs.protected_symlinks says: nothing is made in that folder. The
# folder's owner's own link on the way is followed.
mkdir -m 755 "$work/roots"
as "$stranger" ln -s ../roots "$work/shared/dirlink"
run planted-folder 1 -- --report "$work/shared/dirlink/r.html"
says planted-folder "palancola: cannot write the report to '$work/shared/dirlink/r.html': not following a symbolic link of another owner"
[ -e "$work/roots/r.html" ] && fail "planted-folder: r.html made in the folder the link leads to"
run planted-folder-deeper 1 -- --diagrams "$work/shared/./dirlink/../roots/d.csv"
[ -e "$work/roots/d.csv" ] && fail "planted-folder-deeper: d.csv made"
ln -s ../roots "$work/shared/own-dirlink"
run own-folder-link 0 -- --diagrams "$work/shared/own-dirlink/d.csv"
cmp -s "$work/roots/d.csv" "$work/expected.csv" || fail "own-folder-link: not followed"
as "$stranger" sh -c "echo theirs >'$work/shared/theirs.csv' && ln -s theirs.csv '$work/shared/their-link.csv'"
run their-own-link 0 as "$stranger" -- --diagrams "$work/shared/their-link.csv"
cmp -s "$work/shared/theirs.csv" "$work/expected.csv" || fail "their own link: not followed"

# What the shell's > would refuse: a read-only file, a new file in a folder
# without write permission.
mkdir -m 755 "$work/owned"
echo "read only" >"$work/owned/ro.csv"
chmod 444 "$work/owned/ro.csv"
chown -R "$owner:$owner" "$work/owned"
run read-only 1 as "$owner" -- --diagrams "$work/owned/ro.csv"
says read-only "palancola: cannot write the diagrams to '$work/owned/ro.csv': Permission denied"
holds "$work/owned/ro.csv" "read only"
run folder-refuses 1 as "$stranger" -- --report "$work/owned/new.html"
says folder-refuses "palancola: cannot write the report to '$work/owned/new.html': Permission denied"
[ -e "$work/owned/new.html" ] && fail "folder-refuses: the file was made"

# Files a rename would change: another owner and group (root runs), other
# hard links, a file in a folder that takes no new file. Each is rewritten
# in place: owner, group, mode, links stay.
mkdir "$work/kept"
for file in others.csv linked.csv; do echo old >"$work/kept/$file"; done
chown "$owner:$group" "$work/kept/others.csv"
chmod 640 "$work/kept/others.csv"
ln "$work/kept/linked.csv" "$work/kept/second-name.csv"
run others 0 -- --diagrams "$work/kept/others.csv"
[ "$(stat -c %u:%g:%a "$work/kept/others.csv")" = "$owner:$group:640" ] ||
    fail "others: now $(stat -c %u:%g:%a "$work/kept/others.csv")"
cmp -s "$work/kept/others.csv" "$work/expected.csv" || fail "others: not the diagrams"
run linked 0 -- --diagrams "$work/kept/linked.csv"
cmp -s "$work/kept/second-name.csv" "$work/expected.csv" || fail "linked: the other name keeps the old file"
no_temporary "$work/kept"
# A shared group folder: a member rewrites another member's file.
mkdir -m 2775 "$work/team"
chgrp "$group" "$work/team"
echo old >"$work/team/report.html"
chown "$owner:$group" "$work/team/report.html"
chmod 664 "$work/team/report.html"
status=0
setpriv --reuid "$stranger" --regid "$stranger" --groups "$group" "$program" --report "$work/team/report.html" \
    <"$golden_in" >/dev/null 2>"$work/team.err" || status=$?
[ "$status" = 0 ] || fail "team: exit status $status: $(cat "$work/team.err")"
[ "$(stat -c %u:%g "$work/team/report.html")" = "$owner:$group" ] ||
    fail "team: the file now belongs to $(stat -c %u:%g "$work/team/report.html")"
grep -q '</html>' "$work/team/report.html" || fail "team: not the report"
# A writable file in a folder the user may not write to.
mkdir -m 755 "$work/closed"
echo old >"$work/closed/open.csv"
chown "$owner" "$work/closed/open.csv"
run closed-folder 0 as "$owner" -- --diagrams "$work/closed/open.csv"
cmp -s "$work/closed/open.csv" "$work/expected.csv" || fail "closed-folder: not the diagrams"
# Past the file size limit, the file rewritten in place keeps its old text.
echo old >"$work/kept/others.csv"
run others-limited 1 limited -- --report "$work/kept/others.csv"
says others-limited "palancola: cannot write the report to '$work/kept/others.csv': File too large"
holds "$work/kept/others.csv" old
# Set-user-ID: refused, as it stands.
printf '#!/bin/sh\n' >"$work/kept/tool"
chmod 4755 "$work/kept/tool"
run setuid 1 -- --diagrams "$work/kept/tool"
says setuid "palancola: cannot write the diagrams to '$work/kept/tool': a set-user-ID, set-group-ID or sticky file is not replaced"
[ "$(stat -c %a:%s "$work/kept/tool")" = 4755:10 ] || fail "setuid: now $(stat -c %a:%s "$work/kept/tool")"

# A full disk: a small file system of its own, in a mount namespace of the
# test's own. A new file and one rewritten in place both leave nothing cut;
# so does the rewrite where no room can be reserved first (strace makes the
# file system say it cannot): the write fails halfway, the old text goes
# back.
mkdir "$work/small"
if unshare -m true 2>/dev/null; then
    unshare -m bash -c '
        set -e
        mount -t tmpfs -o size=64k tmpfs "$1"
        echo old >"$1/theirs.csv"
        chown "$3" "$1/theirs.csv"
        for run in new.csv theirs.csv "theirs.csv strace -qq -o /dev/null -e inject=fallocate:error=EOPNOTSUPP"; do
            set -- "$@" $run
            file=${@:5:1}
            status=0
            "${@:6}" "$2" --diagrams "$1/$file" <"$4" >/dev/null 2>>"$1/../small.err" || status=$?
            echo "$file $status $(cat "$1/$file" 2>/dev/null || echo none)"
            set -- "${@:1:4}"
        done
        ls -A "$1" | paste -sd" "
    ' - "$work/small" "$program" "$owner" "$golden_in" >"$work/small.out" 2>&1 || fail "small: $(cat "$work/small.out")"
    printf 'new.csv 1 none\ntheirs.csv 1 old\ntheirs.csv 1 old\ntheirs.csv\n' | cmp -s - "$work/small.out" ||
        fail "small: $(cat "$work/small.out")"
    [ "$(grep -c 'No space left on device$' "$work/small.err")" = 3 ] || fail "small: $(cat "$work/small.err")"
else
    echo "note: no mount namespace here; the full disk is left to the file size limit"
fi

# A name of 250 bytes, the longest but a few: its temporary fits too.
long=$(printf 'n%.0s' $(seq 246)).csv
mkdir "$work/long"
run long-name 0 -- --diagrams "$work/long/$long"
cmp -s "$work/long/$long" "$work/expected.csv" || fail "long-name: not written"
no_temporary "$work/long"

# SIGTERM while the temporary is open (at its sync): the program ends by the
# signal, and no temporary is left. The folder is synced after the rename.
if command -v strace >/dev/null; then
    mkdir "$work/signal"
    status=0
    # (In a shell of its own, which says the signal where no one reads it.)
    (strace -f -qq -o "$work/signal.trace" -e trace=fsync,renameat,renameat2 -e inject=fsync:signal=SIGTERM:when=1 \
        "$program" --report "$work/signal/r.html" <"$golden_in" >/dev/null; exit $?) 2>/dev/null || status=$?
    [ "$status" = 143 ] || fail "SIGTERM: exit status $status, not 143"
    no_temporary "$work/signal"
    grep -o '^[0-9]* *[a-z0-9]*(' "$work/signal.trace" | sed 's/^[0-9]* *//' | paste -sd' ' |
        grep -Eqx 'fsync\( renameat2?\( fsync\(' || fail "sync: not the file, the rename, the folder: $(cat "$work/signal.trace")"
else
    fail "no strace (installed by .ci/run)"
fi

# A line feed in the name: the message stays one line, the name quoted.
run line-feed 1 -- --report "$work/no"$'\n'"such/r.html"
says line-feed "palancola: cannot write the report to '$work/no'\$'\\n''such/r.html': No such file or directory"

# Before any question: usage errors, status 2, nothing written.
cp "$golden_in" "$work/wall.in"
for case in "one-file|the report and the diagrams in one file: 'WORK/out'|--report WORK/out --diagrams WORK/./out" \
    "named-twice|more than one --diagrams file: 'WORK/b'|--diagrams WORK/a --diagrams WORK/b" \
    "input-file|an output file that is standard input: 'WORK/wall.in'|--diagrams WORK/wall.in" \
    "stdin|an output file that is standard input: '/dev/stdin'|--diagrams /dev/stdin" \
    "stale-argument|unknown option '--bogus'|WORK/wall.in --bogus" \
    "stale-option|option needs --batch: '-j'|WORK/wall.in -j 2"; do
    IFS='|' read -r name message arguments <<<"${case//WORK/$work}"
    status=0
    # shellcheck disable=SC2086
    "$program" $arguments <"$work/wall.in" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" = 2 ] || fail "$name: exit status $status, not 2"
    [ -s "$work/$name.out" ] && fail "$name: a question was asked"
    [ "$(head -n 1 "$work/$name.err")" = "palancola: $message" ] || fail "$name: $(head -n 1 "$work/$name.err")"
done
ls "$work/out" "$work/a" "$work/b" 2>/dev/null && fail "a usage error wrote a file"
cmp -s "$work/wall.in" "$golden_in" || fail "input-file: the input was changed"
# A closed standard error is no file to write to; standard output, nor.
status=0
"$program" --diagrams /dev/stderr <"$golden_in" >"$work/closed-stderr.out" 2>&- || status=$?
[ "$status" = 2 ] || fail "closed standard error: exit status $status, not 2"
[ -s "$work/closed-stderr.out" ] && fail "closed standard error: a question was asked"
status=0
"$program" --report /dev/stdout <"$golden_in" >&- 2>"$work/closed-stdout.err" || status=$?
[ "$status" = 2 ] || fail "closed standard output: exit status $status, not 2"
grep -qx "palancola: an output file that is standard output, which is closed: '/dev/stdout'" "$work/closed-stdout.err" ||
    fail "closed standard output: $(cat "$work/closed-stdout.err")"
# A device takes both: the same /dev/null twice is no error.
run null-twice 0 -- --report /dev/null --diagrams /dev/null

exit "$failures"
