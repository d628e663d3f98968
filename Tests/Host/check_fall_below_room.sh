#!/usr/bin/env bash
# The room kill plane on the test biome's generated map: the fall cheat moves the first player
# 1,000 units below the floor of room 2 (a room whose level stands as a placed instance); the
# player falls out of the world once, by room 2's plane, runs the fall's three phases once each
# and is put back at its safe location.
# Usage: check_fall_below_room.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/fall.log"
fail() { echo "FAIL: $1"; grep -E 'LogRoomKillZ|LogFellOutOfWorld|LogFallBelowRoom|Error' "$log"; exit 1; }

"$host" Shelter_TestBiome -contentdir="$contentdir" -frames=900 -saveddir="$workdir/saved" \
  -ExecCmds="Quillark.Player.FallBelowRoom 2" >"$log" 2>&1 || fail "the run exited with $?"
grep -q 'Error' "$log" && fail "the run logged an error"
grep -q "Player 0 moved 1000 below room 2's floor" "$log" || fail "the cheat did not move the player"
[ "$(grep -c 'Player 0 fell out of world (room 2 kill plane)$' "$log")" -eq 1 ] || fail "the player did not fall out exactly once by room 2's plane"
[ "$(grep -c 'LogRoomKillZ' "$log")" -eq 1 ] || fail "another kill plane fired"
for phase in Preprocess Process Postprocess; do
  [ "$(grep -c "Player 0 fall: $phase\$" "$log")" -eq 1 ] || fail "the fall's $phase phase did not run exactly once"
done
[ "$(grep -c 'Player 0 returned to safe location' "$log")" -eq 1 ] || fail "the player was not put back at its safe location once"
[ "$(grep -n 'fell out of world' "$log" | cut -d: -f1)" -lt "$(grep -n 'returned to safe location' "$log" | cut -d: -f1)" ] \
  || fail "the return came before the fall"
echo "PASS: $(grep -o 'Player 0 fell out of world.*' "$log"), $(grep -o 'Player 0 returned.*' "$log")"
