#!/usr/bin/env bash
# A co-op client whose game dies without a goodbye (SIGKILL) joins again at once, ten times, as
# the same player (the same saved directory): the host must replace the dead connection at once
# and answer each join within 2 s, not after its time-out. Then, with that player in the game, a
# second player (another saved directory) finds the run full: the host logs the refusal and the
# client prints the host's "Server full.". No fixed waits: each step waits for a log line, the
# process's end or the deadline.
# Usage: check_coop_rejoin_killed.sh HOST CONTENTDIR [MAP]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; map="${3:-FastBoot_Default}"
joins=10
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 100))
common=(-contentdir="$contentdir" -realtime)
other_pid=""
trap 'kill -KILL $other_pid 2>/dev/null; cleanup' EXIT

count_lines() { grep -cE -- "$2" "$1" 2>/dev/null; }
# Waits until FILE has at least COUNT lines matching PATTERN, PID is gone, or LIMIT (seconds, with
# fractions, of the wall clock) has passed; true when the lines came.
wait_for_lines_until() {
  local file="$1" pattern="$2" count="$3" pid="$4" limit="$5"
  while [ "$(date +%s.%N)" \< "$limit" ] && [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(count_lines "$file" "$pattern")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    poll_pause 0.05
  done
  [ "$(count_lines "$file" "$pattern")" -ge "$count" ]
}
later() { echo "$(date +%s.%N) + $1" | bc; }
show_logs() {
  echo "----- server -----"; grep -E 'LogNet|Warning|Error' "$workdir/server.log"
  echo "----- last client -----"; grep -E 'LogNet|Warning|Error' "$workdir/client.log" 2>/dev/null
  echo "----- other player -----"; grep -E 'LogNet|Warning|Error' "$workdir/other.log" 2>/dev/null
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "$map?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_lines_until "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' 1 "$server_pid" "$(later 30)" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"

slowest=0
for join in $(seq 1 $joins); do
  started="$(date +%s.%N)"
  "$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
  client_pid=$!
  # The first join may take its time to start the process; every later one must be answered
  # within 2 s of its start, though the killed client's connection has not timed out.
  limit="$(later $([ "$join" -eq 1 ] && echo 30 || echo 2))"
  wait_for_lines_until "$workdir/server.log" 'joined as' "$join" "$server_pid" "$limit" || fail "join $join: the server did not answer within 2 s"
  wait_for_lines_until "$workdir/client.log" "Received the server's game state" 1 "$client_pid" "$(later 30)" || fail "join $join: the client did not receive the game state"
  took="$(echo "$(date +%s.%N) - $started" | bc)"
  [ "$join" -gt 1 ] && [ "$(echo "$took > $slowest" | bc)" -eq 1 ] && slowest="$took"
  if [ "$join" -lt "$joins" ]; then
    kill -KILL "$client_pid"; wait "$client_pid" 2>/dev/null; client_pid=""
  fi
done
replaced="$(count_lines "$workdir/server.log" 'that connection is replaced')"
[ "$replaced" -ge $((joins - 1)) ] || fail "the host replaced only $replaced of $((joins - 1)) dead connections"

# The run is full: host and one client.
"$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/OtherSaved" >"$workdir/other.log" 2>&1 &
other_pid=$!
wait_for_lines_until "$workdir/other.log" 'refused this client: Server full\.' 1 "$other_pid" "$(later 30)" || fail "the second player was not told the run is full"
grep -qE 'Join of .* refused: Server full\.' "$workdir/server.log" || fail "the host did not log the refusal"
kill -0 "$server_pid" 2>/dev/null || fail "the server died"
! grep -qE 'Error:' "$workdir/server.log" || fail "the server reported an error"
kill -KILL "$other_pid" 2>/dev/null; other_pid=""
kill -TERM "$client_pid"; wait "$client_pid" 2>/dev/null; client_pid=""
kill -TERM "$server_pid"; wait "$server_pid"; code=$?; server_pid=""
[ "$code" -eq 0 ] || fail "the server exited with $code"
echo "PASS: $joins joins after a killed client, each answered within ${slowest} s; a third player told \"Server full.\""
