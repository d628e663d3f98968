#!/usr/bin/env bash
# The fighting arena in co-op between two host processes on loopback: a listen server on the
# ArenaFight map and a client joining it at once; neither plays a script, so both players stand
# while the grunts walk, strafe and fire and the brutes come through their portals. Both players
# must spawn on the host; the client must see the same nine enemies by name (a portal's brute
# has its ID on the host only); the grunts' fire must reach the client: it must see grunt shots
# hit a player, each one a shot of the same grunt and number the host saw hit; and once the
# client has all its enemies, its hashes of their replicated state must equal the host's at the
# same server frames; the client's HUD event log must follow the host's player as its partner;
# the host must log the rank of the client's player.
# Both must exit 0 after their frames. No fixed waits: each step waits for a
# log line, the process's end or the deadline.
# Usage: check_arena_fight_coop.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 60))
common=(-contentdir="$contentdir" -realtime -seed=1)

show_logs() {
  echo "----- server -----"; grep -E '^Arena:|LogNet|Warning|Error' "$workdir/server.log"
  echo "----- client -----"; grep -E '^Arena:|LogNet|Warning|Error' "$workdir/client.log" 2>/dev/null
  return 0
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }
# "GRUNT DAMAGE SHOT" of every grunt bullet that hit a player, whoever's player it was: the two
# peers number their players apart, the shots alike.
grunt_shots() {
  grep -E '^Arena: [A-Za-z_0-9]+ hit by Grunt_[0-9]+ for [0-9]+ \(shot [0-9]+\)' "$1" \
    | sed -E 's/^Arena: [A-Za-z_0-9]+ hit by (Grunt_[0-9]+) for ([0-9]+) \(shot ([0-9]+)\).*/\1 \2 \3/' | sort -u
}

"$host" "ArenaFight?listen" -port=0 "${common[@]}" -frames=900 -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"

"$host" "127.0.0.1:$port" "${common[@]}" -frames=720 -saveddir="$workdir/ClientSaved" "-ExecCmds=Quillark.HUD.LogEvents 1" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/server.log" '^Arena: player PlayerCharacter_1 spawned' "$server_pid" || fail "the client's player did not spawn on the host"
wait_for_exit "$client_pid"; code=$?; client_pid=""
[ "$code" -eq 0 ] || fail "the client exited with $code"
wait_for_exit "$server_pid"; code=$?; server_pid=""
[ "$code" -eq 0 ] || fail "the server exited with $code"

grep -q '^Arena: player PlayerCharacter_0 spawned' "$workdir/server.log" || fail "the host's player did not spawn"
grep -q '^Arena: player PlayerCharacter_1 spawned' "$workdir/client.log" || fail "the client did not see its own player"
grep -E '^Arena: enemy -?[0-9]+ [A-Za-z_0-9]+ added' "$workdir/server.log" | awk '{print $4}' | sort >"$workdir/server_enemies.txt"
grep -E '^Arena: enemy -?[0-9]+ [A-Za-z_0-9]+ added' "$workdir/client.log" | awk '{print $4}' | sort >"$workdir/client_enemies.txt"
[ "$(wc -l < "$workdir/server_enemies.txt")" -eq 9 ] || fail "the host has $(wc -l < "$workdir/server_enemies.txt") enemies, not 9"
diff "$workdir/server_enemies.txt" "$workdir/client_enemies.txt" || fail "the client's enemies differ from the host's"

# A portal's brute arrives on the client as the host made it: elite or not, with the host's health.
# A brute the host made before the client joined was scaled up for two players at the join, so its
# health as the host first logged it is not what the client gets: its health is left out there.
brutes() { grep -E '^Arena: (Brute_[0-9]+ materialized|enemy -?[0-9]+ Brute_[0-9]+ added)' "$1" | sed -E 's/enemy -?[0-9]+ /enemy /'; }
joined_at=$(grep -nE 'LogNet: .* joined as ' "$workdir/server.log" | head -1 | cut -d: -f1)
scaled_before_join="$(head -n "${joined_at:-0}" "$workdir/server.log" | grep -oE '^Arena: enemy -?[0-9]+ Brute_[0-9]+ added' | awk '{print $4}')"
comparable_brutes() {
  local name line
  while IFS= read -r line; do
    name="$(sed -E 's/^Arena: enemy (Brute_[0-9]+) added.*/\1/;t;d' <<<"$line")"
    if [ -n "$name" ] && grep -qx "$name" <<<"$scaled_before_join"; then line="${line%, health *})"; fi
    echo "$line"
  done < <(brutes "$1")
}
[ "$(brutes "$workdir/server.log" | wc -l)" -eq 4 ] || fail "the host did not materialize its two brutes"
diff <(comparable_brutes "$workdir/server.log") <(comparable_brutes "$workdir/client.log") || fail "the client's brutes arrived unlike the host's"

grunt_shots "$workdir/server.log" >"$workdir/server_shots.txt"
grunt_shots "$workdir/client.log" >"$workdir/client_shots.txt"
client_shots=$(wc -l < "$workdir/client_shots.txt")
[ "$client_shots" -ge 1 ] || fail "the client saw no grunt's shot hit a player"
unknown="$(comm -13 "$workdir/server_shots.txt" "$workdir/client_shots.txt")"
[ -z "$unknown" ] || fail "the client saw grunt shots hit that the host did not: $unknown"

# The client's hashes of the enemies' replicated state, from the first one logged after its last
# enemy arrived (a brute's first state may come a send after the brute), must equal the host's.
grep -E '^Arena: frame [0-9]+ replicated state [0-9a-f]+$' "$workdir/server.log" | awk '{print $3, $6}' | sort -k1,1 >"$workdir/server_hashes.txt"
last_added=$(grep -nE '^Arena: enemy -?[0-9]+ [A-Za-z_0-9]+ added' "$workdir/client.log" | tail -1 | cut -d: -f1)
tail -n "+$((last_added + 1))" "$workdir/client.log" | grep -E '^Arena: server frame [0-9]+ replicated state [0-9a-f]+$' | tail -n +2 \
  | awk '{print $4, $7}' | sort -k1,1 >"$workdir/client_hashes.txt"
client_frames=$(wc -l < "$workdir/client_hashes.txt")
[ "$client_frames" -ge 3 ] || fail "the client logged $client_frames replicated-state hashes with every enemy in, fewer than 3"
join "$workdir/server_hashes.txt" "$workdir/client_hashes.txt" >"$workdir/joined_hashes.txt"
[ "$(wc -l < "$workdir/joined_hashes.txt")" -eq "$client_frames" ] || fail "the client hashed server frames the host did not"
mismatches="$(awk '$2 != $3 {print "server frame " $1 ": host " $2 ", client " $3}' "$workdir/joined_hashes.txt")"
[ -z "$mismatches" ] || fail "the client's replicated state differs from the host's: $mismatches"
# The host tells the rank the client's player brought (its save's points, 0 in a fresh one).
grep -qE '^Arena: Player_1 rank [0-9]+ \([0-9]+ points\)' "$workdir/server.log" || fail "the host logged no rank for the client's player"
# The client's HUD follows the host's player as its partner: bound, and hit by the grunts.
grep -q '^HUD: OnRemoteTargetBound' "$workdir/client.log" || fail "the client's HUD was given no partner"
grep -qE '^HUD: OnRemoteHealthChanged [0-9]+ of [0-9]+' "$workdir/client.log" || fail "the client's HUD heard nothing of the host player's health"
show_logs
echo "PASS: co-op fighting arena on 127.0.0.1:$port, $client_shots grunt shots seen hitting on the client, replicated state agreed at $client_frames server frames"
