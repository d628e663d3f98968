#!/usr/bin/env bash
# The biome walk: the player of the test biome's seed-1 map walks through its rooms in order
# (Content/InputScripts/BiomeWalk.txt, which asks for seed 1's layout itself: the host is given no
# -seed), every room it walks into is shown by then, no room is hidden while the player stands in
# it, and the rooms left behind hide and show again when the player turns back.
# Usage: check_biome_walk.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/walk.log"
fail() { echo "FAIL: $1"; grep -E '^(LevelGen|Streaming|Rooms):|Error' "$log"; exit 1; }

"$host" Shelter_TestBiome -contentdir="$contentdir" -frames=1800 -saveddir="$workdir/Saved" \
  -InputScript="$contentdir/InputScripts/BiomeWalk.txt" >"$log" 2>&1 || fail "the walk exited with $?"
grep -q 'Error' "$log" && fail "the walk logged an error"
grep -qE '^LevelGen: seed 1, source cache ' "$log" || fail "the walk did not take seed 1's map from the layout cache"

# One pass over the streaming lines in order: the rooms walked into (between two rooms the player
# is in room -1, which keeps the room it left as its own), each checked against the shown rooms.
verdict="$(awk '
  /^Streaming: room [0-9]+ shown$/ { shown[$3] = 1 }
  /^Streaming: room [0-9]+ hidden$/ {
    if ($3 == current) { print "room " $3 " hidden while the player stood in it"; exit }
    delete shown[$3]; hidden[$3] = 1
  }
  /^Streaming: Player 0 in room [0-9]+ / {
    room = $6
    if (!(room in shown)) { print "the player walked into room " room " before it was shown"; exit }
    if (room != current) { walked = walked (walked == "" ? "" : " ") room; current = room }
  }
  /^Streaming: room [0-9]+ shown$/ && ($3 in hidden) { again[$3] = 1 }
  END {
    if (walked != "0 1 2 5 6 7 8 10 11 10 8 7") { print "the player walked through rooms " walked; exit }
    for (r = 0; r <= 4; ++r) if (!(r in hidden) || !(r in again)) { print "room " r " did not hide behind the player and show again"; exit }
    print "ok " walked
  }' current=-1 "$log")"
[ "${verdict%% *}" = "ok" ] || fail "$verdict"

# The hall (room 2) spawned its five enemies as the player passed, hid with them alive and comes
# back with them once: respawned from its snapshot, never a second copy, the snapshot emptied.
[ "$(grep -c '^Rooms: Room 2 restored: 0 in place, 5 respawned, 0 duplicates$' "$log")" -eq 1 ] \
  || fail "the hall was not restored once with its five enemies"
[ "$(grep -cE '^Arena: enemy -?[0-9]+ BP_RoomGrunt_C_[0-9]+ added' "$log")" -eq 10 ] \
  || fail "the hall's enemies did not come back exactly once"
grep -qE "^Rooms: Room 2 'Hall_Large' Shown ready=1 faulty=0 loaded=2 enemies=5 entries=0$" "$log" \
  || fail "the dump after the walk does not show the hall restored with its five enemies"
echo "PASS: rooms ${verdict#ok }, $(grep -cE '^Streaming: room [0-9]+ hidden$' "$log") hides"
