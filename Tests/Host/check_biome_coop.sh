#!/usr/bin/env bash
# The test biome in co-op between two host processes on loopback: the host boots the level from
# its layout cache, the client generates nothing and takes the host's map (its LevelGen line says
# "source server" and gives the host's map hash), then streams in the same initial rooms the host
# did. After that the client streams the rooms around its own player: once its player is found in
# the start room, it shows the rooms the host showed around the players standing there.
# No fixed waits: each step waits for a log line, the process's end or the deadline.
# Usage: check_biome_coop.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 60))
common=(-contentdir="$contentdir" -realtime -seed=1 "-LogCmds=LogMapFile Log")

show_logs() {
  echo "----- server -----"; grep -E '^(LevelGen|Streaming):|LogNet|Error' "$workdir/server.log"
  echo "----- client -----"; grep -E '^(LevelGen|Streaming):|LogNet|Error' "$workdir/client.log" 2>/dev/null
  return 0
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }
# The rooms a log streamed in until its initial rooms were shown: each room level's instance, by room.
streamed_rooms() {
  awk '/^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in/ { exit } { print }' "$1" \
    | grep -oE 'into /Game/Maps/Rooms/[A-Za-z_]+_LevelInstance_[0-9]+_b[0-9]+$' | sort
}

"$host" "Shelter_TestBiome?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
wait_for_line "$workdir/server.log" '^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in' "$server_pid" || fail "the host's rooms did not stream in"

"$host" "127.0.0.1:$port" "${common[@]}" -frames=900 -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/client.log" '^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in' "$client_pid" || fail "the client's rooms did not stream in"
# The always-present levels join a frame or more after the initial rooms: wait until the client
# has every level the host streamed (or the deadline), then compare.
while [ "$SECONDS" -lt "$deadline" ]; do
  streamed_rooms "$workdir/server.log" >"$workdir/server_rooms.txt"
  streamed_rooms "$workdir/client.log" >"$workdir/client_rooms.txt"
  [ -z "$(comm -23 "$workdir/server_rooms.txt" "$workdir/client_rooms.txt")" ] && break
  kill -0 "$client_pid" 2>/dev/null || break
  poll_pause 0.1
done
# The rooms a log showed after its initial rooms, by room index.
shown_after_initial() {
  awk 'found && /^Streaming: room [0-9]+ shown$/ { print $3 } /^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in/ { found = 1 }' "$1" | sort -u
}
while [ "$SECONDS" -lt "$deadline" ]; do
  shown_after_initial "$workdir/server.log" >"$workdir/server_shown.txt"
  shown_after_initial "$workdir/client.log" >"$workdir/client_shown.txt"
  [ -s "$workdir/server_shown.txt" ] && [ -z "$(comm -23 "$workdir/server_shown.txt" "$workdir/client_shown.txt")" ] && break
  kill -0 "$client_pid" 2>/dev/null || break
  poll_pause 0.1
done
stop() { kill -TERM "$1" 2>/dev/null; wait "$1" 2>/dev/null; }
stop "$client_pid"; client_pid=""
stop "$server_pid"; server_pid=""

server_line="$(grep -E '^LevelGen: seed' "$workdir/server.log" | head -1)"
client_line="$(grep -E '^LevelGen: seed' "$workdir/client.log" | head -1)"
grep -qE 'source cache ' <<< "$server_line" || fail "the host did not take its map from the layout cache: $server_line"
grep -qE 'source server' <<< "$client_line" || fail "the client did not take the host's map: $client_line"
[ "$(grep -oE 'map hash [0-9a-f]+' <<< "$server_line")" = "$(grep -oE 'map hash [0-9a-f]+' <<< "$client_line")" ] \
  || fail "the client's map differs from the host's"
[ "$(grep -c 'source live' "$workdir/client.log")" -eq 0 ] || fail "the client generated a map"
streamed_rooms "$workdir/server.log" >"$workdir/server_rooms.txt"
streamed_rooms "$workdir/client.log" >"$workdir/client_rooms.txt"
[ -s "$workdir/server_rooms.txt" ] || fail "the host streamed no room levels"
diff "$workdir/server_rooms.txt" "$workdir/client_rooms.txt" || fail "the client streamed other rooms than the host"
# The client's own player: found in the start room after the initial rooms, and the rooms around it
# shown after that, the same the host showed around its players in the start room.
awk 'found && /^Streaming: Player [0-9]+ in room 0 \(Start_Pod\)$/ { ok = 1 } /^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in/ { found = 1 } END { exit !ok }' \
  "$workdir/client.log" || fail "the client did not find its player in the start room"
shown_after_initial "$workdir/server.log" >"$workdir/server_shown.txt"
shown_after_initial "$workdir/client.log" >"$workdir/client_shown.txt"
[ -s "$workdir/server_shown.txt" ] || fail "the host showed no rooms around its players"
diff "$workdir/server_shown.txt" "$workdir/client_shown.txt" || fail "the client did not show the rooms around its own player that the host showed"
echo "PASS: host \"$server_line\", client \"$client_line\", $(wc -l <"$workdir/client_shown.txt") rooms shown around the client's player"
