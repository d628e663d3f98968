#!/usr/bin/env bash
# The arena in co-op between two host processes on loopback: a listen server on the Arena map
# and a client joining it, each playing its own input script. Both players must spawn on the
# host, the client must see the same eight enemies (same IDs, same names) the host has, the
# host must clear the arena with kills by both players and quit by itself, the client's log must
# show the same deaths, its hashes of the enemies' replicated state must equal the host's at the
# same server frames, and the client must exit 0 after its frames. No fixed waits: each step
# waits for a log line, the process's end or the deadline.
# With proxy options the client joins through lossy_udp_proxy.py (a bad link: loss, delay,
# jitter) instead of straight to the host.
# Usage: check_arena_coop.sh HOST CONTENTDIR HOSTSCRIPT CLIENTSCRIPT [PROXY OPTIONS...]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; host_script="$3"; client_script="$4"; shift 4
proxy_options=("$@")
source "$(dirname "$0")/coop_processes.sh"
source "$(dirname "$0")/coop_hashes.sh"
deadline=$((SECONDS + 50))
common=(-contentdir="$contentdir" -realtime -seed=1)

show_logs() {
  echo "----- server -----"; grep -E '^Arena:|LogNet|Warning|Error' "$workdir/server.log"
  echo "----- client -----"; grep -E '^Arena:|LogNet|Warning|Error' "$workdir/client.log" 2>/dev/null
  [ -f "$workdir/proxy.log" ] && { echo "----- proxy -----"; cat "$workdir/proxy.log"; }
  return 0
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "Arena?listen" -port=0 "${common[@]}" -InputScript="$host_script" -ExitWhenArenaCleared -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
link="direct"
if [ "${#proxy_options[@]}" -gt 0 ]; then
  python3 "$(dirname "$0")/lossy_udp_proxy.py" "$port" "${proxy_options[@]}" >"$workdir/proxy.log" 2>&1 &
  proxy_pid=$!
  wait_for_line "$workdir/proxy.log" 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$proxy_pid" || fail "the proxy did not listen"
  port="$(grep -oE 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$workdir/proxy.log" | head -1 | sed 's/.*://')"
  link="a proxy (${proxy_options[*]})"
fi

"$host" "127.0.0.1:$port" "${common[@]}" -InputScript="$client_script" -ExitWhenArenaCleared -frames=2400 -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/server.log" '^Arena: player PlayerCharacter_1 spawned' "$server_pid" || fail "the client's player did not spawn on the host"
wait_for_line "$workdir/server.log" '^Arena: 8 of 8 enemies killed' "$server_pid" || fail "the host did not clear the arena"
wait "$server_pid"; code=$?; server_pid=""
[ "$code" -eq 0 ] || fail "the server exited with $code"
wait "$client_pid"; code=$?; client_pid=""
[ "$code" -eq 0 ] || fail "the client exited with $code"

grep -q '^Arena: player PlayerCharacter_0 spawned' "$workdir/server.log" || fail "the host's player did not spawn"
grep -q '^Arena: player PlayerCharacter_1 spawned' "$workdir/client.log" || fail "the client did not see its own player"
grep -E '^Arena: enemy [0-9]+ [A-Za-z_0-9]+ added' "$workdir/server.log" | sed 's/ (.*//' >"$workdir/server_enemies.txt"
grep -E '^Arena: enemy [0-9]+ [A-Za-z_0-9]+ added' "$workdir/client.log" | sed 's/ (.*//' >"$workdir/client_enemies.txt"
[ "$(wc -l < "$workdir/server_enemies.txt")" -eq 8 ] || fail "the host has $(wc -l < "$workdir/server_enemies.txt") enemies, not 8"
diff "$workdir/server_enemies.txt" "$workdir/client_enemies.txt" || fail "the client's enemies differ from the host's"
grep -q '^Arena: [0-9]* of 8 enemies killed' "$workdir/client.log" || fail "the client logged no summary"
for player in PlayerCharacter_0 PlayerCharacter_1; do
  grep -qE "^Arena: enemy [0-9]+ [A-Za-z_0-9]+ killed by $player " "$workdir/server.log" || fail "no kill by $player on the host"
done
grep -E '^Arena: enemy [0-9]+ [A-Za-z_0-9]+ killed' "$workdir/server.log" | sed 's/ killed.*//' | sort >"$workdir/server_deaths.txt"
grep -E '^Arena: enemy [0-9]+ [A-Za-z_0-9]+ killed' "$workdir/client.log" | sed 's/ killed.*//' | sort >"$workdir/client_deaths.txt"
diff "$workdir/server_deaths.txt" "$workdir/client_deaths.txt" || fail "the client saw other deaths than the host"
grep -q '^Arena: [0-9]* of 8 enemies killed' "$workdir/server.log" || fail "the host logged no summary"
# The client's hashes of the enemies' replicated state, each logged once the host's state of a
# server frame arrived, must equal the host's hashes of those frames, and every frame the host
# numbered is compared unless told why not.
compare_replicated_hashes "$workdir/server.log" "$workdir/client.log" "$workdir" || fail "$hash_fault"
client_frames=$hash_compared
[ "$client_frames" -ge 3 ] || fail "the client logged $client_frames replicated-state hashes, fewer than 3"
if [ -n "$proxy_pid" ]; then
  kill -TERM "$proxy_pid" 2>/dev/null; wait "$proxy_pid"; proxy_pid=""
fi
show_logs
echo "PASS: co-op arena on 127.0.0.1:$port through $link, replicated state agreed at $client_frames server frames ($hash_skipped not compared, $hash_lost lost and sent again)"
