#!/usr/bin/env bash
# The biome level of our own boots on the host: it says where its map came from (the layout
# cache by default, a live generation with the cache off), that its initial room (the start room,
# with its dressing) streamed in and the rooms' always-present levels after it, and which room the
# player stands in, and exits 0; two runs with one seed make one map;
# asked for at start, the room records are listed once the rooms have settled, each hidden or shown
# and none out of step with its streaming; the map environment draws the first seed, 12345.
# Usage: check_biome_boot.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -E '^(LevelGen|Streaming):|Error' "$workdir"/*.log; exit 1; }

run() {
  local name="$1"; shift
  "$host" Shelter_TestBiome -contentdir="$contentdir" -frames=600 -saveddir="$workdir/$name" "-LogCmds=LogMapFile Log" "$@" >"$workdir/$name.log" 2>&1 \
    || fail "the $name run exited with $?"
  grep -qE '^LevelGen: seed -?[0-9]+, source (cache [^,]+|live), [0-9]+ rooms generated in [0-9]+ frames, map hash [0-9a-f]{8}$' "$workdir/$name.log" \
    || fail "the $name run printed no LevelGen line"
  grep -qE '^Streaming: [0-9]+ levels of [0-9]+ rooms streamed in, initial rooms shown at frame [0-9]+$' "$workdir/$name.log" || fail "the $name run streamed no rooms in"
  grep -qE '^Streaming: Player 0 in room 0 \(Start_Pod\)$' "$workdir/$name.log" || fail "the $name run did not find the player in the start room"
  grep -q 'Error' "$workdir/$name.log" && fail "the $name run logged an error"
  # The host draws the process's first environment seed as the biome runs.
  grep -qE '^MapEnvironment: seed 12345, [0-9]+ room actors$' "$workdir/$name.log" || fail "the $name run drew no first environment seed"
  # The rooms stream by distance: only the start room is an initial room, and its dressing streams
  # with it; the always-present levels join once the initial rooms are shown.
  grep -qE 'Start_Pod_Dressing\.ini into /Game/Maps/Rooms/Start_Pod_Dressing_LevelInstance_10000_b0$' "$workdir/$name.log" \
    || fail "the $name run did not stream the start room's dressing"
  grep -qE '^Streaming: 2 levels of 12 rooms streamed in' "$workdir/$name.log" || fail "the $name run did not stream just the start room's two levels first"
  grep -qE 'Start_Pod_Always\.ini into /Game/Maps/Rooms/Start_Pod_Always_LevelInstance_10001_b0$' "$workdir/$name.log" \
    || fail "the $name run did not stream the start room's always-present level"
  return 0
}
map_hash() { grep -oE 'map hash [0-9a-f]{8}' "$workdir/$1.log" | head -1; }

run cache
grep -qE '^LevelGen: seed [0-9]+, source cache 1-4\.biolayout, 12 rooms' "$workdir/cache.log" || fail "the default run did not take the shipped layouts"
run seven -seed=7
run seven_again -seed=7
[ "$(map_hash seven)" = "$(map_hash seven_again)" ] || fail "two runs with -seed=7 made different maps"
run dump -seed=7 "-ExecCmds=Quillark.Rooms.Dump"
grep -qE '^Rooms: Rooms of biome AlienForest: 12 records$' "$workdir/dump.log" || fail "the dump did not list the biome's 12 room records"
[ "$(grep -cE "^Rooms: Room [0-9]+ '[^']+' (Hidden|Shown) ready=[01] faulty=0 loaded=[0-9]+ enemies=0 entries=0$" "$workdir/dump.log")" -eq 12 ] \
  || fail "a room record is faulty or neither hidden nor shown"
run live -seed=7 "-ExecCmds=ZRN.LevelGenCacheEnabled 0"
grep -qE '^LevelGen: seed -?[0-9]+, source live, 12 rooms' "$workdir/live.log" || fail "with the cache off the map was not generated live"
echo "PASS: $(grep -E '^LevelGen:' "$workdir/live.log")"
