#!/usr/bin/env bash
# A biome transition on the host: asked at start to enter the Swamp, the test biome waits until
# its own biome runs, teleports the player into the Swamp (its boot layer at the first distant
# spawn bin), shuts AlienForest down, boots the Swamp's level generator there and finds the
# player in the Swamp's start room.
# Usage: check_biome_transition.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/transition.log"
fail() { echo "FAIL: $1"; grep -E '^(LevelGen|Streaming|Biomes):|Error' "$log"; exit 1; }

"$host" Shelter_TestBiome -contentdir="$contentdir" -seed=1 -frames=900 -saveddir="$workdir/Saved" "-ExecCmds=Quillark.Biome.Enter Swamp" >"$log" 2>&1 \
  || fail "the run exited with $?"
grep -qE '^Biomes: Entering Swamp by teleport: EEnterBiome_Async_Result::Success$' "$log" || fail "the Swamp was not entered"
grep -qE '^Biomes: AlienForest unloaded$' "$log" || fail "AlienForest was not unloaded"
grep -qE '^Biomes: Swamp running at bin 0$' "$log" || fail "the Swamp did not run at bin 0"
[ "$(grep -cE '^LevelGen: seed ' "$log")" -eq 2 ] || fail "not one level generation for each biome"
# The Swamp's rooms reuse AlienForest's indices: the host's own announcements of them are never refused.
grep -qE 'refused Server_AnnounceRoomGameplayReady' "$log" && fail "the host refused its own room announcement"
# After the switch the player stands in the Swamp's start room, found by the Swamp's own map.
awk '/^Biomes: Swamp running at bin 0$/ { found = 1 } found && /^Streaming: Player 0 in room 0 \(Start_Pod\)$/ { ok = 1 } END { exit !ok }' "$log" \
  || fail "the player was not found in the Swamp's start room"
echo "PASS: $(grep -E '^Biomes: ' "$log" | tr '\n' ' ')"
