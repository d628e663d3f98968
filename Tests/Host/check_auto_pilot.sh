#!/usr/bin/env bash
# The auto-pilot plays the test biome alone: seed 7's map, the auto-pilot switched on by the cheat
# command (the game allows cheats only once asked), 7,200 frames. The player walks from room to
# room ("AutoPilot: room A -> B" at each change) and the run ends with "AutoPilot: visited N rooms,
# K enemies killed". Twice, with the same lines both times.
# Usage: check_auto_pilot.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -E '^AutoPilot:|^LevelGen:|Error' "$workdir"/*.log | tail -40; exit 1; }

run() {
  local log="$workdir/$1.log"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=7200 -saveddir="$workdir/$1" \
    '-ExecCmds=EnableCheats; StartPlayerAI 1' >"$log" 2>&1 || fail "the $1 run exited with $?"
  grep -q 'Error' "$log" && fail "the $1 run logged an error"
  grep -q 'Unknown command' "$log" && fail "the $1 run did not know a command"
  grep -qE '^AutoPilot: room 0 -> [0-9]+$' "$log" || fail "the $1 run did not leave the start room"
  [ "$(grep -cE '^AutoPilot: visited [0-9]+ rooms, [0-9]+ enemies killed$' "$log")" -eq 1 ] || fail "the $1 run did not end with one summary"
  [ "$(grep '^AutoPilot:' "$log" | tail -1 | grep -cE '^AutoPilot: visited')" -eq 1 ] || fail "the $1 run's summary is not its last auto-pilot line"
  # Every room change is one step through a door of the map: never the same room twice in a row.
  grep -E '^AutoPilot: room ([0-9]+) -> \1$' "$log" && fail "the $1 run logged a change to the same room"
  local rooms kills
  rooms="$(sed -nE 's/^AutoPilot: visited ([0-9]+) rooms.*/\1/p' "$log")"
  kills="$(sed -nE 's/^AutoPilot: visited [0-9]+ rooms, ([0-9]+) enemies killed$/\1/p' "$log")"
  [ "$rooms" -ge 3 ] || fail "the $1 run visited only $rooms rooms"
  [ "$kills" -ge 1 ] || fail "the $1 run killed no enemy"
  return 0
}
run first
run again
diff <(grep '^AutoPilot:' "$workdir/first.log") <(grep '^AutoPilot:' "$workdir/again.log") >/dev/null \
  || fail "two runs with -seed=7 walked differently"
echo "PASS: $(grep -c '^AutoPilot: room' "$workdir/first.log") room changes; $(grep '^AutoPilot: visited' "$workdir/first.log")"
