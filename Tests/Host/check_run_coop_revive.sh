#!/usr/bin/env bash
# A revive in the co-op run, between two host processes on loopback, both players on the
# auto-pilot: the host's player has little health (-PlayerHealth=5; the client's keeps 100 by
# -ClientHealth), so the first hit in the test biome's hall downs it; the client's auto-pilot
# walks to it and holds the revive through the client's interaction and server calls, which the
# host takes. Both peers tell the downing (the host in its room) and the revive, and the host
# refuses none of the client's revive calls. The check ends once both have told the revive.
# No fixed waits: each step waits for a log line, the process's end or the deadline.
# Usage: [RUN_SEED=N] check_run_coop_revive.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 100))
common=(-contentdir="$contentdir" -realtime -seed=${RUN_SEED:-9} "-ExecCmds=Quillark.Player.AutoPilot 1" -ExitWhenRunEnds -RunBiomes=1 -frames=3000)

show_logs() {
  for side in server client; do
    echo "----- $side -----"; grep -E '^(Run|AutoPilot):|LogNet|LogPlayerDowning|LogInteraction|Error' "$workdir/$side.log" 2>/dev/null | grep -v ' state ' | tail -30
  done
  return 0
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "Shelter_TestBiome?listen" -port=0 "${common[@]}" -PlayerHealth=5 -ClientHealth=100 -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
"$host" "127.0.0.1:$port" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!

grep_health() { grep -m1 -E "^Run: Player_$1 joined with health" "$workdir/server.log"; }
wait_for_line "$workdir/server.log" '^Run: Player_1 joined with health' "$server_pid" || fail "the client's player did not join"
[[ "$(grep_health 0)" == *"health 5" && "$(grep_health 1)" == *"health 100" ]] || fail "the players' health is not 5 and 100: $(grep_health 0); $(grep_health 1)"
# The host tells the revive first; what either peer did not tell by its end or the deadline
# check_revive names.
wait_for_line "$workdir/server.log" "$revive_line" "$server_pid" && wait_for_line "$workdir/client.log" "$revive_line" "$client_pid"
check_revive "$workdir/server.log" "$workdir/client.log" || fail "$revive_fault"
# The client may tell the downing before its map came (in room -1): any room.
grep -qE '^Run: Player_0 downed in room -?[0-9]+' "$workdir/client.log" || fail "the client did not see the host's player downed"
grep -qE '^Run: .* died' "$workdir/server.log" && fail "a player died: $(grep -m1 -E '^Run: .* died' "$workdir/server.log")"
echo "PASS: host \"$(grep -m1 -E '^Run: Player_0 downed' "$workdir/server.log")\", then \"Run: Player_1 revived Player_0\"; client \"$(grep -m1 -E '^Run: Player_[01] revived' "$workdir/client.log")\""
