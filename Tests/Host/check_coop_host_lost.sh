#!/usr/bin/env bash
# A co-op client that loses its host: a listen server on loopback (any free port) and a client
# joined by address, which plays Content/InputScripts/CoopHostLost.txt. Once the client has the
# host's game state the host quits. The client must show one network error
# (NetConnectionToHostLost), delay its disconnect while the screen is up, and once the player
# closed it fade out and start its own boot map as a listen server; then it is told to quit and
# must exit 0.
# Usage: check_coop_host_lost.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"

# Generous: a loaded 2-core machine may run the frames far slower than real time.
deadline=$((SECONDS + 150))
common=(-contentdir="$contentdir" -realtime -port=0)

show_logs() {
  echo "----- server -----"; cat "$workdir/server.log"
  echo "----- client -----"; cat "$workdir/client.log" 2>/dev/null
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "Arena?listen" "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"

"$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/ClientSaved" -InputScript="$contentdir/InputScripts/CoopHostLost.txt" \
  >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/client.log" "Received the server's game state" "$client_pid" || fail "the client did not join"
wait_for_line "$workdir/client.log" 'Social: net travel fade Idle' "$client_pid" || fail "the client's fade into the host's world did not end"

kill -TERM "$server_pid" 2>/dev/null
wait_for_exit "$server_pid"; code=$?
server_pid=""
[ "$code" -eq 0 ] || fail "the server exited with $code"

wait_for_line "$workdir/client.log" 'Social: network error NetConnectionToHostLost shown \(kicked 0\)' "$client_pid" || fail "no network error screen"
wait_for_line "$workdir/client.log" 'Social: disconnect delayed, returning to boot' "$client_pid" || fail "the disconnect was not delayed"
wait_for_line "$workdir/client.log" 'Opened map boot' "$client_pid" || fail "the client did not return to its boot map"
wait_for_line "$workdir/client.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$client_pid" || fail "the boot map does not listen"
[ "$(grep -c 'Social: network error .* shown' "$workdir/client.log")" -eq 1 ] || fail "expected one network error screen"

kill -TERM "$client_pid" 2>/dev/null
wait_for_exit "$client_pid"; code=$?
client_pid=""
[ "$code" -eq 0 ] || fail "the client exited with $code"
grep -E 'Social: (network error|disconnect delayed|net travel fade)|Opened map boot' "$workdir/client.log"
echo "PASS: the client returned to its boot map"
