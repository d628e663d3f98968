#!/usr/bin/env bash
# Two hosts on loopback: a listen server ("<map>?listen", any free port) and a client joining it
# ("127.0.0.1:<port>"). The client must open the server's map and receive the server's game state
# (of the given class), the server must log the client in, both after the key exchange; then each is told to quit (SIGTERM)
# and must exit 0.
# Usage: check_loopback_coop.sh HOST CONTENTDIR [MAP [GAMESTATECLASS]]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; map="${3:-CoopLoopback}"; gamestate="${4:-[A-Za-z0-9_]+}"
source "$(dirname "$0")/coop_processes.sh"

# Generous: a loaded 2-core machine may run the frames far slower than real time.
deadline=$((SECONDS + 120))
common=(-contentdir="$contentdir" -realtime)

# Tells PID to quit and waits for it; fails unless it exits 0.
quit_and_check() {
  local pid="$1" name="$2" code
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"; code=$?
  [ "$code" -eq 0 ] || { echo "$name exited with $code, expected 0"; return 1; }
}

show_logs() {
  echo "----- server -----"; cat "$workdir/server.log"
  echo "----- client -----"; cat "$workdir/client.log" 2>/dev/null
}

fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "$map?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"

"$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/client.log" "Received the server's game state [A-Za-z0-9_]+ \\($gamestate\\)" "$client_pid" \
  || fail "the client did not receive the server's game state"
wait_for_line "$workdir/server.log" 'joined as' "$server_pid" || fail "the server did not log the client in"
grep -qE "Opened map $map" "$workdir/client.log" || fail "the client did not open the server's map $map"
grep -qE "Key exchange with 127\.0\.0\.1:[0-9]+ done" "$workdir/server.log" || fail "the server did not exchange keys with the client"
grep -qE "Key exchange with 127\.0\.0\.1:$port done" "$workdir/client.log" || fail "the client did not exchange keys with the server"

quit_and_check "$client_pid" client || { client_pid=""; fail "client exit"; }
client_pid=""
quit_and_check "$server_pid" server || { server_pid=""; fail "server exit"; }
server_pid=""
show_logs
echo "PASS: joined 127.0.0.1:$port"
