#!/usr/bin/env bash
# A death uploaded by one player comes back to another as a ghost, through the fake online
# services (Tests/Host/fake_online_services.py, one server for both runs): a first host on the
# Steam stand-in signs in, its player walks into seed 7's hall and dies there
# (Content/InputScripts/GhostDeath.txt), and its ghost manager captures the death and uploads one
# "corpse_replay" object; a second host, a new sign-in and so another account, meets it as
# check_ghost_meet.sh meets a stored ghost (Content/InputScripts/GhostMeet.txt): it asks the
# services for a corpse fitting room 2 and spawns the ghost the first run uploaded. Both runs are frame-bounded; nothing waits on the clock.
# Usage: check_ghost_roundtrip.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
workdir="$(mktemp -d)"
services_pid=""
cleanup() { local status=$?; [ -n "$services_pid" ] && kill -TERM "$services_pid" 2>/dev/null; (exit "$status"); keep_logs_on_failure "$workdir"; }
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  grep -hE "Ghosts?:|Social: conn|died|fake services|Error" "$workdir"/*.log | head -60
  exit 1
}

# The services print their listening line first; the requests go to their own log.
exec 3< <(exec python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 240 --log "$workdir/services.log")
services_pid=$!
read -r -t 20 -u 3 listening || fail "the fake services did not start"
services_port="${listening##*:}"

# run NAME INPUTSCRIPT FRAMES [host options...]
run() {
  local name="$1" script="$2" frames="$3"; shift 3
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames="$frames" -steam $(steam_ports) \
    -saveddir="$workdir/$name" "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" \
    -InputScript="$script" "$@" >"$workdir/$name.log" 2>&1 || fail "the $name run exited with $?"
  grep -q 'Error' "$workdir/$name.log" && fail "the $name run logged an error"
  grep -q 'Social: connected, multiplayer features on' "$workdir/$name.log" || fail "the $name run did not sign in"
  return 0
}

run death "$contentdir/InputScripts/GhostDeath.txt" 2400 "-ExecCmds=Quillark.Social.Connect"
log="$workdir/death.log"
grep -q 'Run: Player_0 died' "$log" || fail "the player did not die"
captured="$(grep -E 'Ghosts: captured [0-9.]+ s before death \([0-9]+ snapshots\), [0-9]+ bytes, cause [A-Za-z]+, room 2 \(Hall_Large\)$' "$log")"
[ "$(wc -l <<< "$captured")" -eq 1 ] && [ -n "$captured" ] || fail "the death in the hall was not captured once"
[[ "$captured" =~ captured\ ([0-9.]+)\ s ]] && awk -v s="${BASH_REMATCH[1]}" 'BEGIN { exit !(s > 0 && s <= 4) }' \
  || fail "the capture is not of up to 4 s: $captured"
[ "$(grep -c 'Ghosts: uploaded 1 corpse_replay$' "$log")" -eq 1 ] || fail "the corpse was not uploaded once"
[ "$(grep -c 'fake services: POST /gs-quillark/objects/v1/ns/main/objects 200' "$workdir/services.log")" -eq 1 ] \
  || fail "the services did not store exactly one object"

run meet "$contentdir/InputScripts/GhostMeet.txt" 3000 "-ExecCmds=Quillark.Social.Connect"
log="$workdir/meet.log"
# The test biome's levels play as one of the game's biomes, which names the room.
grep -qE 'Ghosts: fit query for room 2 \([A-Za-z_]+\.Hall_Large\)$' "$log" || fail "the second run asked for no corpse for the hall"
spawned="$(grep -E 'Ghosts: spawned ghost [A-Za-z0-9_-]+ in room 2$' "$log")"
[ -n "$spawned" ] || fail "the second run spawned no ghost in the hall"
grep -q "fake services: GET /gs-quillark/objects/v1/ns/main/objects:random 200" "$workdir/services.log" \
  || fail "the services handed out no corpse"
echo "PASS: $captured; ${spawned#*Ghosts: }"
