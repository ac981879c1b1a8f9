#!/usr/bin/env bash
# A study across machines, as the section "Across machines" of doc/studies.md runs
# it: two hosts of their own, each a network namespace with an sshd, joined
# by veth pairs to a third namespace that holds the bridge between them and
# runs GNU parallel, which splits the study over both hosts and itself. On
# each host nothing is installed but a copy of the built program, found on
# the PATH its sshd gives the session. The rows are the bytes of one process
# over the whole study.
#
# Needs root, network namespaces, sshd and ssh; without them the test is
# skipped, or fails under CI=true. Every namespace, process, key and folder
# it made goes at its end, also when it fails.
source "$(dirname "$0")/lib/piped.sh"

skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (CI=true needs the test across hosts)" >&2
        exit 1
    fi
    echo "skipped: $*"
    exit 77
}
command -v parallel >/dev/null || { echo "FAIL: GNU parallel is not installed (.ci/run installs it)" >&2; exit 1; }
[ "$(id -u)" = 0 ] || skip "not root: no network namespaces"
[ -x /usr/sbin/sshd ] || skip "no sshd (.ci/run installs openssh-server)"
command -v ssh >/dev/null && command -v ssh-keygen >/dev/null || skip "no ssh (.ci/run installs openssh-client)"
command -v ip >/dev/null || skip "no ip (.ci/run installs iproute2)"

# The namespaces: the hub with the bridge, and the two hosts; addresses of
# a private range, given inside these namespaces only.
tag=palancola-$$
hub=$tag-hub
hosts=(host1 host2)
declare -A address=([host1]=10.213.21.2 [host2]=10.213.21.3)
hub_address=10.213.21.1
made_namespaces=()
sshd_pids=()
made_privsep=false

cleanup() {
    local pid namespace
    for pid in "${sshd_pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    for namespace in "${made_namespaces[@]}"; do ip netns delete "$namespace" 2>/dev/null; done
    [ "$made_privsep" = true ] && rmdir /run/sshd 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# inside <namespace> <command...>: the command inside the namespace.
inside() {
    local namespace=$1
    shift
    ip netns exec "$namespace" "$@"
}

ip netns add "$hub" 2>/dev/null || skip "cannot make a network namespace"
made_namespaces+=("$hub")
inside "$hub" ip link set lo up
inside "$hub" ip link add bridge type bridge
inside "$hub" ip address add "$hub_address/24" dev bridge
inside "$hub" ip link set bridge up
for host in "${hosts[@]}"; do
    ip netns add "$tag-$host"
    made_namespaces+=("$tag-$host")
    # The pair is made in the hub; its far end goes into the host as eth0.
    inside "$hub" ip link add "$host" type veth peer name eth0 netns "$tag-$host"
    inside "$hub" ip link set "$host" master bridge up
    inside "$tag-$host" ip link set lo up
    inside "$tag-$host" ip address add "${address[$host]}/24" dev eth0
    inside "$tag-$host" ip link set eth0 up
done

# The keys of the test: a host key for each sshd, one key for the client,
# authorised on both hosts, and a known_hosts of the test's own.
mkdir -m 700 "$work/keys"
ssh-keygen -q -t ed25519 -N '' -C "palancola test client" -f "$work/keys/client"
cp "$work/keys/client.pub" "$work/keys/authorized_keys"
: >"$work/keys/known_hosts"
for host in "${hosts[@]}"; do
    ssh-keygen -q -t ed25519 -N '' -C "palancola test $host" -f "$work/keys/$host"
    echo "${address[$host]} $(cut -d' ' -f1,2 "$work/keys/$host.pub")" >>"$work/keys/known_hosts"
done

cat >"$work/ssh_config" <<EOF
Host host1
    HostName ${address[host1]}
Host host2
    HostName ${address[host2]}
Host *
    User root
    IdentityFile $work/keys/client
    IdentitiesOnly yes
    UserKnownHostsFile $work/keys/known_hosts
    GlobalKnownHostsFile /dev/null
    StrictHostKeyChecking yes
    BatchMode yes
    PasswordAuthentication no
    ControlMaster no
    ConnectTimeout 20
EOF

# sshd's privilege separation needs its empty folder.
if [ ! -d /run/sshd ]; then
    mkdir -m 755 /run/sshd
    made_privsep=true
fi

# Each host's installation: the built program alone, in a folder of its own
# that its sshd puts first on the session's PATH. The hub, the local host
# of parallel, has its own too.
install_program() {
    mkdir -p "$work/$1/bin"
    cp "$program" "$work/$1/bin/palancola"
}
install_program hub
for host in "${hosts[@]}"; do
    install_program "$host"
    cat >"$work/$host/sshd_config" <<EOF
ListenAddress ${address[$host]}
Port 22
HostKey $work/keys/$host
AuthorizedKeysFile $work/keys/authorized_keys
UsePAM no
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
StrictModes no
PidFile none
SetEnv PATH=$work/$host/bin:/usr/bin:/bin
EOF
    (exec ip netns exec "$tag-$host" /usr/sbin/sshd -D -e -f "$work/$host/sshd_config" 2>"$work/$host/sshd.log") &
    sshd_pids+=("$!")
done

# Each sshd says when it listens (or why it stopped); then each login runs
# the host's own program.
for i in "${!hosts[@]}"; do
    host=${hosts[$i]}
    until grep -q "Server listening on" "$work/$host/sshd.log"; do
        if ! kill -0 "${sshd_pids[$i]}" 2>/dev/null; then
            fail "the sshd of $host stopped: $(cat "$work/$host/sshd.log")"
            exit 1
        fi
        sleep 0.05
    done
    version=$(inside "$hub" ssh -F "$work/ssh_config" "$host" palancola --version 2>"$work/$host/ssh.log") ||
        { fail "cannot log in to $host: $(cat "$work/$host/ssh.log")"; exit 1; }
    [ "$version" = "$("$program" --version)" ] || fail "$host runs another program: $version"
done

# The study: generated cases among comments and empty lines, more lines
# than two jobs of that section's command take, so that there are three.
awk -v cases=24000 -v seed=21 -f "$tests_dir/e2e/lib/study_cases.awk" |
    awk '{ print } NR % 97 == 0 { print "# a comment" } NR % 89 == 0 { print "" }' >"$work/study.txt"
"$program" --batch "$work/study.txt" >"$work/one_process.csv"

# The section's command, as it stands there, run in the hub: parallel reaches
# the hosts by the test's ssh configuration ($PARALLEL_SSH), and logs where
# each job ran ($PARALLEL holds options of its own).
sed -n '/^## Across machines/,/^## /p' "$tests_dir/../doc/studies.md" |
    awk '/^```bash$/ { on = 1; next } /^```$/ { on = 0 } on' >"$work/command.sh"
grep -q 'parallel' "$work/command.sh" || { fail "no command in the section Across machines of doc/studies.md"; exit 1; }
(
    cd "$work"
    export PATH="$work/hub/bin:$PATH"
    export PARALLEL_SSH="ssh -F $work/ssh_config"
    export PARALLEL="--will-cite --joblog $work/jobs.log"
    export PARALLEL_HOME="$work/parallel"  # its caches not in the home folder
    inside "$hub" bash -euo pipefail command.sh
) 2>"$work/parallel.log" || fail "the command of doc/studies.md failed: $(cat "$work/parallel.log")"

cmp -s "$work/one_process.csv" "$work/results.csv" || fail "across the hosts: other bytes than one process"
# Every host ran a job: the joblog's column of hosts.
for host in : host1 host2; do
    awk -F'\t' -v host="$host" 'NR > 1 && $2 == host { found = 1 } END { exit !found }' "$work/jobs.log" ||
        fail "no job ran on $host: $(cut -f2 "$work/jobs.log" | tr '\n' ' ')"
done

[ "$failures" = 0 ] && echo "a study across two hosts and the local one: the bytes of one process"
exit "$failures"
