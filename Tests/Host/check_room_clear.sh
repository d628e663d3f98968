#!/usr/bin/env bash
# A combat room of the test biome: the player of seed 7's map walks into the hall (room 2), whose
# first entry spawns its five enemies (three "Ranged", two "Melee"), sweeps its aim over them
# until all are dead (Content/InputScripts/RoomClear.txt, which holds the grunts' attack tickets
# back), and the room is cleared and completed. Twice, with the same spawn line both times.
# Usage: check_room_clear.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -E 'LogDataRoomOverseer|^Arena: [0-9]|Error' "$workdir"/*.log; exit 1; }

run() {
  local log="$workdir/$1.log"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=3600 -saveddir="$workdir/$1" \
    -InputScript="$contentdir/InputScripts/RoomClear.txt" >"$log" 2>&1 || fail "the $1 run exited with $?"
  grep -q 'Error' "$log" && fail "the $1 run logged an error"
  [ "$(grep -c 'Room 2 PlayerActivation: spawned 5 (Ranged 3, Melee 2)$' "$log")" -eq 1 ] \
    || fail "the $1 run did not spawn the hall's five enemies once"
  [ "$(grep -cE 'Room 2: BP_RoomGrunt_C_[0-9]+ killed, [0-4] alive' "$log")" -eq 5 ] || fail "the $1 run did not report five kills"
  grep -qE 'Room 2: BP_RoomGrunt_C_[0-9]+ killed, 0 alive' "$log" || fail "the $1 run's last kill left enemies alive"
  # A dying enemy leaves the room's count at its death, not when its body goes.
  [ "$(grep -cE 'Room 2: BP_RoomGrunt_C_[0-9]+ killed, ([0-4]) alive, \1 in the room.s count' "$log")" -eq 5 ] \
    || fail "the $1 run's room count lagged behind its kills"
  grep -q 'Room 2 cleared$' "$log" || fail "the $1 run did not clear the hall"
  [ "$(grep -c 'Room 2 AllEnemiesKilled$' "$log")" -eq 1 ] || fail "the $1 run did not complete the hall once"
  # Completion comes after the clearing.
  [ "$(grep -n 'Room 2 cleared$' "$log" | cut -d: -f1)" -lt "$(grep -n 'Room 2 AllEnemiesKilled$' "$log" | cut -d: -f1)" ] \
    || fail "the $1 run completed the hall before clearing it"
  grep -E 'Room [0-9]+ [A-Za-z]+Activation: spawned' "$log" | grep -v '^.*Room 2 ' && fail "the $1 run spawned in another room"
  return 0
}
run first
run again
[ "$(grep 'spawned 5' "$workdir/first.log" | sed 's/^.*Room 2/Room 2/')" = "$(grep 'spawned 5' "$workdir/again.log" | sed 's/^.*Room 2/Room 2/')" ] \
  || fail "two runs with -seed=7 spawned differently"
echo "PASS: $(grep 'spawned 5' "$workdir/first.log" | sed 's/^.*Room 2/Room 2/')"
