#!/usr/bin/env bash
# A co-op client that leaves and a client that joins again at once, ten times, between two host
# processes on loopback, all within the host's default garbage-collection interval: the host
# must log each client in, stay up, report no error, and exit 0 when told to quit. No fixed
# waits: each step waits for a log line, the process's end or the deadline.
# Usage: check_coop_rejoin.sh HOST CONTENTDIR [MAP]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; map="${3:-FastBoot_Default}"
joins=10
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 100))
common=(-contentdir="$contentdir" -realtime)

# Waits until FILE has at least COUNT lines matching PATTERN, the process PID is gone, or the
# deadline passed.
wait_for_lines() {
  local file="$1" pattern="$2" count="$3" pid="$4"
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(grep -cE -- "$pattern" "$file")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || { [ "$(grep -cE -- "$pattern" "$file")" -ge "$count" ]; return $?; }
    poll_pause 0.1
  done
  return 1
}
show_logs() {
  echo "----- server -----"; grep -E 'LogNet|Warning|Error' "$workdir/server.log"
  echo "----- last client -----"; grep -E 'LogNet|Warning|Error' "$workdir/client.log" 2>/dev/null
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "$map?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_lines "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' 1 "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
started=$SECONDS

for join in $(seq 1 $joins); do
  "$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
  client_pid=$!
  wait_for_lines "$workdir/server.log" 'joined as' "$join" "$server_pid" || fail "join $join: the server did not log the client in"
  wait_for_lines "$workdir/client.log" "Received the server's game state" 1 "$client_pid" || fail "join $join: the client did not receive the game state"
  # The client leaves; the next one starts as soon as the host saw it go.
  kill -TERM "$client_pid"; wait "$client_pid"; code=$?; client_pid=""
  [ "$code" -eq 0 ] || fail "join $join: the client exited with $code"
  wait_for_lines "$workdir/server.log" 'closed the connection' "$join" "$server_pid" || fail "join $join: the server did not see the client leave"
done

kill -0 "$server_pid" 2>/dev/null || fail "the server died"
elapsed=$((SECONDS - started))
[ "$elapsed" -lt 60 ] || fail "the rejoins took ${elapsed} s, longer than the default collection interval"
! grep -qE 'Error:' "$workdir/server.log" || fail "the server reported an error"
kill -TERM "$server_pid"; wait "$server_pid"; code=$?; server_pid=""
[ "$code" -eq 0 ] || fail "the server exited with $code"
echo "PASS: $joins clients joined 127.0.0.1:$port one after the other in ${elapsed} s"
