#!/usr/bin/env bash
# A co-op host under a flood: a client joins through lossy_udp_proxy.py (no loss; it counts what
# the host sends the client), then udp_flood.py floods the host's port from 64 loopback sources
# for 10 s with handshake openings, forged responses and junk. The host must go on sending its
# client at least 50 datagrams a second through the flood (or, on a machine too loaded to send
# that many even without a flood, 85 % of what it sent just before), keep the client
# joined and stay up.
# No fixed waits: each step waits for a log line, the process's end or the deadline.
# The flood takes a core of its own, so the suite runs this check alone. FLOOD_SOURCES sets the
# number of sources (64).
# Usage: check_coop_flood.sh HOST CONTENTDIR [MAP]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; map="${3:-FastBoot_Default}"
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 90))
# Ten seconds: the host's limits on strangers (a few handshakes a second a source, 32 a tick)
# work a second at a time, and a client starved of the host's datagrams shows in the rate long
# before its 30 s timeout.
flood_seconds=10
common=(-contentdir="$contentdir" -realtime)
flood_pid=""
# The check's own status reaches cleanup, which keeps the logs only after a failure.
trap 'status=$?; kill -KILL $flood_pid 2>/dev/null; (exit "$status"); cleanup' EXIT

show_logs() {
  for side in server client proxy flood; do
    echo "----- $side -----"; grep -E 'LogNet|Proxy|Flood|Error' "$workdir/$side.log" 2>/dev/null | tail -20
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "$map?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
: >"$workdir/proxy.log"
python3 "$(dirname "$0")/lossy_udp_proxy.py" "$port" >"$workdir/proxy.log" 2>&1 &
proxy_pid=$!
wait_for_line "$workdir/proxy.log" 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$proxy_pid" || fail "the proxy did not listen"
proxy_port="$(grep -oE 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$workdir/proxy.log" | head -1 | sed 's/.*://')"
"$host" "127.0.0.1:$proxy_port" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/client.log" "Received the server's game state" "$client_pid" || fail "the client did not join"

sent_to_client() {
  local before; before="$(grep -c 'Proxy sent' "$workdir/proxy.log")"
  kill -USR1 "$proxy_pid"
  while [ "$(grep -c 'Proxy sent' "$workdir/proxy.log")" -le "$before" ] && [ "$SECONDS" -lt "$deadline" ]; do poll_pause 0.05; done
  grep -oE 'Proxy sent [0-9]+' "$workdir/proxy.log" | tail -1 | grep -oE '[0-9]+$'
}
# The host's own pace first (a measuring window, not a wait for anything): on a machine loaded by
# other work it sends fewer than its 60 a second with no flood at all, and the flood may not cost
# it more than 15 % of that; on a machine with room the bar is the full 50 a second.
quiet_started="$(date +%s.%N)"; quiet_before="$(sent_to_client)"
sleep 3
quiet_after="$(sent_to_client)"; quiet_ended="$(date +%s.%N)"
quiet_rate="$(echo "($quiet_after - $quiet_before) / ($quiet_ended - $quiet_started)" | bc)"
required=$(( quiet_rate * 85 / 100 < 50 ? quiet_rate * 85 / 100 : 50 ))
started="$(date +%s.%N)"; before="$(sent_to_client)"
python3 "$(dirname "$0")/udp_flood.py" "$port" --sources "${FLOOD_SOURCES:-64}" --seconds "$flood_seconds" >"$workdir/flood.log" 2>&1 &
flood_pid=$!
wait_for_exit "$flood_pid"; flood_rc=$?; flood_pid=""
[ "$flood_rc" -eq 0 ] || fail "the flood exited with $flood_rc"
after="$(sent_to_client)"; ended="$(date +%s.%N)"
rate="$(echo "($after - $before) / ($ended - $started)" | bc)"
kill -0 "$server_pid" 2>/dev/null || fail "the server died under the flood"
kill -0 "$client_pid" 2>/dev/null || fail "the client died under the flood"
! grep -q 'Lost the connection to the server' "$workdir/client.log" || fail "the client lost the host under the flood"
[ "$rate" -ge "$required" ] || fail "the host sent its client only $rate datagrams a second under the flood ($quiet_rate without it; $required needed)"
echo "PASS: the host sent its client $rate datagrams a second through the flood, $quiet_rate without it ($(cat "$workdir/flood.log"))"
