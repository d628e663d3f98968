#!/usr/bin/env bash
# The social manager signs in against the fake online services on their own port: a host on the
# Steam stand-in connects with multiplayer features on; losing the network (the network list's
# connectivity set to 0) disconnects with the NetDriverError screen, and its return (auto) connects
# again by itself. With the services refusing the sign-in the attempt fails at step 2 and the
# start-up's UnableToConnectToKln screen comes up.
# Usage: check_social_connect.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
source "$(dirname "$0")/automation_console.sh"

deadline=$((SECONDS + 150))
source "$(dirname "$0")/fake_services.sh"

show_logs() {
  for log in services host refused_services refused; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Social:|SystemDialog|fake services|NetworkList|Error" "$workdir/$log.log" | head -40; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

run_host() {
  local log="$1"; shift
  : >"$workdir/$log.log"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -realtime -frames=100000 -steam $(steam_ports) -saveddir="$workdir/${log}Saved" \
    "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "-ExecCmds=Quillark.Social.Connect" "$@" >"$workdir/$log.log" 2>&1 &
  server_pid=$!
}

start_services services
command_port="$(free_ports 4)" || fail "no free ports"
run_host host "$(automation_ports "$command_port")"
wait_for_line "$workdir/host.log" 'Social: connected, multiplayer features on' "$server_pid" || fail "the host did not connect"
console "$command_port" "NetworkList.StandIn.Connectivity 0" || fail "the automation did not take the command"
wait_for_line "$workdir/host.log" 'Social: disconnected' "$server_pid" || fail "losing the network did not disconnect"
wait_for_line "$workdir/host.log" 'Social: network error NetDriverError (shown|deferred)' "$server_pid" || fail "no NetDriverError screen"
console "$command_port" "NetworkList.StandIn.Connectivity auto" || fail "the automation did not take the command"
connected_again() { [ "$(grep -c 'Social: connected, multiplayer features on' "$workdir/host.log")" -ge 2 ]; }
while ! connected_again && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$server_pid" 2>/dev/null; do poll_pause 0.1; done
connected_again || fail "the network's return did not connect again"
grep -q 'fake services: POST /gs-quillark/accounts/v1/ns/main:auth 200' "$workdir/services.log" || fail "the services saw no sign-in"
grep -qiE 'session-[0-9]|token' "$workdir/host.log" && fail "a token reached the host's log"
kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""
kill -TERM "$services_pid" 2>/dev/null; wait "$services_pid" 2>/dev/null; services_pid=""

start_services refused_services --refuse-sign-in
run_host refused
wait_for_line "$workdir/refused.log" 'Social: connection failed at step 2 \(authorise\)' "$server_pid" || fail "the refused sign-in did not fail at step 2"
wait_for_line "$workdir/refused.log" 'Social: network error UnableToConnectToKln shown' "$server_pid" || fail "no UnableToConnectToKln screen"
grep -q 'Social: connected' "$workdir/refused.log" && fail "a refused sign-in connected"
kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""

grep -h -E "Social: (connected|disconnected|connection failed|network error)" "$workdir/host.log" "$workdir/refused.log"
echo "PASS: connected, lost and regained the connection with the network; a refused sign-in failed at step 2 and showed UnableToConnectToKln"
