#!/usr/bin/env bash
# A cleared combat room left and entered again (Content/InputScripts/RoomClear.txt, then
# RoomReturn.txt, played as one script on seed 7's map): the player clears the hall (room 2), opens its chest, whose token stays lying, and walks away until
# the hall hides; the hall's snapshot then holds the chest, the two beacons and the token, and its
# object data stays in the map, unlinked. Back in, the token is respawned once, no enemy comes
# back, the snapshot is emptied and the beacons' object data is linked again under the same handles.
# Usage: check_room_return.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/return.log"
script="$workdir/RoomReturn.txt"
cat "$contentdir/InputScripts/RoomClear.txt" "$contentdir/InputScripts/RoomReturn.txt" >"$script"
fail() { echo "FAIL: $1"; grep -E '^(Rooms|RoomObjects|Streaming):|Error' "$log"; exit 1; }

"$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=2100 -saveddir="$workdir/Saved" "-LogCmds=LogAnalytics Log" \
  -InputScript="$script" >"$log" 2>&1 || fail "the run exited with $?"
grep -q 'Error' "$log" && fail "the run logged an error"
grep -q '^LogDataRoomOverseer: Room 2 cleared$' "$log" || fail "the hall was not cleared"
[ "$(grep -c 'open_loot_box: loot_box_type=BP_RoomChest_C .*loot_item_type=BP_RoomToken_C' "$log")" -eq 1 ] \
  || fail "the hall's chest was not opened once for its token"

# The dumps in order: the hall hidden with its four entries, then shown again and emptied.
dumps="$(grep -E "^Rooms: Room 2 'Hall_Large' " "$log")"
expected="Rooms: Room 2 'Hall_Large' Hidden ready=0 faulty=0 loaded=1 enemies=0 entries=4
Rooms: Room 2 'Hall_Large' Shown ready=1 faulty=0 loaded=2 enemies=0 entries=0"
[ "$dumps" = "$expected" ] || fail "the hall's dumps were: $dumps"
[ "$(grep -c '^Rooms: Room 2 restored: ' "$log")" -eq 1 ] || fail "the hall was not restored once"
grep -q '^Rooms: Room 2 restored: 0 in place, 1 respawned, 0 duplicates$' "$log" \
  || fail "the hall's restore was not the token alone"
# The five enemies were added once, when the hall was first entered: none came back.
[ "$(grep -cE '^Arena: enemy -?[0-9]+ BP_RoomGrunt_C_[0-9]+ added' "$log")" -eq 5 ] || fail "an enemy of the hall came back"
[ "$(grep -c 'Room 2 PlayerActivation: spawned' "$log")" -eq 1 ] || fail "the hall spawned again"
[ "$(grep -c '^Run: room 2 (Hall_Large) activated (PlayerActivation), spawned nothing$' "$log")" -eq 1 ] \
  || fail "the hall's second entry was not an activation that spawned nothing"

# The beacons' object data: unlinked while the hall is away, linked again once it is back.
guid_switch=485443484245434E434F4E5300001000
guid_lamp=485443484245434E4C414D5000001100
level=/Game/Maps/Rooms/Hall_Large_LevelInstance_2_b0.PersistentLevel
beacon=ActorClass=/Game/LevelObjects/BP_RoomBeacon.BP_RoomBeacon_C
objects="$(grep -E '^RoomObjects: ' "$log")"
expected="RoomObjects: Room 2 object data: 2 instances
RoomObjects: Object 0 HANDLE|0|2|NONE|$guid_switch unloaded $beacon Channel=1 Role=Switch
RoomObjects: Object 1 HANDLE|1|2|NONE|$guid_lamp unloaded $beacon Channel=1 Role=Lamp
RoomObjects: Room 2 object data: 2 instances
RoomObjects: Object 0 HANDLE|0|2|$level:Beacon_Switch|$guid_switch loaded $beacon Channel=1 Role=Switch
RoomObjects: Object 1 HANDLE|1|2|$level:Beacon_Lamp|$guid_lamp loaded $beacon Channel=1 Role=Lamp"
[ "$objects" = "$expected" ] || fail "the hall's object data was:
$objects"
echo "PASS: $(grep '^Rooms: Room 2 restored: ' "$log" | sed 's/^Rooms: //')"
