#!/usr/bin/env bash
# Ghosts in the run (Scripts/run_args.sh), two runs on one fake online services server
# (Tests/Host/fake_online_services.py): the first signs in, its player dies in seed 7's first hall
# and the run leaves only once the death's ghost is uploaded; the second, a new sign-in and so
# another player, meets that ghost in the hall ("Run: ghost of Player 1 in room 2 (Hall_Large), reached, ...").
# A run whose services cannot be reached warns once and plays offline to its end.
# The first run's death: an input script's cheat in the middle of the hall's fight
# (a death at the fight's first hit, as -PlayerHealth=1 gives, has under a second of standing
# replay, too short for a ghost). The second run allows ghosts without the save's unlock (a
# tweakable, as Content/InputScripts/GhostMeet.txt does). Every run is frame-bounded.
# Usage: check_run_ghost.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
services_pid=""
cleanup() { local status=$?; [ -n "$services_pid" ] && kill -TERM "$services_pid" 2>/dev/null; (exit "$status"); keep_logs_on_failure "$workdir"; }
trap cleanup EXIT
fail() { echo "FAIL: $1"; grep -hE "^Run: (Warning|.*ghost|signed|Player_0 died|run ended|seed)|Ghosts?:|Social: conn|Error" "$workdir"/*.log | head -40; exit 1; }
# A port nothing listens on, below the range the system hands out, so no connection's own port
# takes it while the "offline" run tries to reach it.
free_port() { python3 "$here/../../Scripts/free_beacon_ports.py" 1 --tcp --owner $$; }

exec 3< <(exec python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 240 --log "$workdir/services.log")
services_pid=$!
read -r -t 20 -u 3 listening || fail "the fake services did not start"
services_url="http://127.0.0.1:${listening##*:}"

# run NAME SERVICES [host options...]: the default run on the services at SERVICES.
run() {
  local name="$1" services="$2"; shift 2
  quillark_run_args "$workdir/$name" -saveddir="$workdir/$name" -steam $(steam_ports) \
    "-ini:Engine:[Nimbrel]:ServiceBaseUrl=$services" "$@"
  timeout 120 "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$workdir/$name.log" 2>&1 || fail "the $name run exited with $?"
  grep -q ': Error: ' "$workdir/$name.log" && fail "the $name run logged an error"
  return 0
}

# Once signed in (so the ghost manager follows the player), 45 frames after the hall's third kill.
printf 'F0 wait online\nF0 wait killed BP_RoomGrunt_C_3\nF45 exec DamageCorvainPlayer 1000\n' >"$workdir/death.txt"
run death "$services_url" -InputScript="$workdir/death.txt"
log="$workdir/death.log"
grep -q '^Run: signed in to the online services$' "$log" || fail "the first run did not sign in"
grep -q '^Run: Player_0 died' "$log" || fail "the player did not die"
uploaded="$(grep -E "^Run: Player_0's death in room 2 \(Hall_Large\) uploaded as a ghost$" "$log")"
[ -n "$uploaded" ] || fail "the death's ghost was not uploaded"
[ "$(grep -c 'fake services: POST /gs-quillark/objects/v1/ns/main/objects 200' "$workdir/services.log")" -eq 1 ] \
  || fail "the services did not store exactly one object"
# The run waited for its upload, and still ends with its summary.
[ "$(sed -n '/^Run: run ended: game over$/,$p' "$log" | grep -c "uploaded as a ghost")" -eq 1 ] || fail "the upload was not told after the run's end"
tail -1 "$log" | grep -qE '^Run: seed [0-9-]+, .*player deaths 1' || fail "the first run's last line is not its summary"

run meet "$services_url" "-ExecCmds=Quillark.Tweakable corvain__social__ghosts__always_spawn_ghosts 1"
log="$workdir/meet.log"
# (A slow sign-in may find the player past the first hall: the ghost then stands in the next.)
met="$(grep -E '^Run: ghost of Player 1 in room [0-9]+ \(Hall_Large\), reached, [a-z]' "$log")"
[ "$(wc -l <<< "$met")" -eq 1 ] && [ -n "$met" ] || fail "the second run did not meet the first player's ghost once in a hall"
grep -q 'fake services: GET /gs-quillark/objects/v1/ns/main/objects:random 200' "$workdir/services.log" || fail "the services handed out no corpse"

# Services that are not there: one warning of the run's own, then the whole run offline.
run offline "http://127.0.0.1:$(free_port)"
log="$workdir/offline.log"
[ "$(grep -c '^Run: Warning: ' "$log")" -eq 1 ] || fail "not one warning of the run's for services that are not there"
grep -qE '^Run: Warning: the online services at http://127.0.0.1:[0-9]+ cannot be reached \(.*\): the run plays offline$' "$log" || fail "no offline warning"
grep -q '^Run: run ended: every reachable room cleared$' "$log" || fail "the offline run did not play to its end"
echo "PASS: $uploaded; ${met#Run: }; offline: $(grep '^Run: Warning' "$log" | head -1)"
