#!/usr/bin/env bash
# Another player's ghost met in a host run: the fake online services (Tests/Host/fake_online_services.py)
# hold one ghost of seed 7's hall, stored by another account (Tests/Host/post_ghost_corpse.py); a
# host on the Steam stand-in signs in, asks the services for a corpse fitting the room ahead, the
# hall (room 2), and spawns its ghost there; its player walks up to the figure, interacts with it
# and follows it (Content/InputScripts/GhostMeet.txt): the chase starts, the figure runs its path
# to the body and waits for the avenge choice. Frame-bounded; nothing waits on the clock.
# Usage: check_ghost_meet.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
workdir="$(mktemp -d)"
services_pid=""
cleanup() { local status=$?; [ -n "$services_pid" ] && kill -TERM "$services_pid" 2>/dev/null; (exit "$status"); keep_logs_on_failure "$workdir"; }
trap cleanup EXIT
log="$workdir/meet.log"
fail() {
  echo "FAIL: $1"
  grep -hE "Ghosts?[: ]|Social: conn|fake services|Error" "$log" "$workdir/services.log" 2>/dev/null | head -60
  exit 1
}
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# The services print their listening line first; the requests go to their own log.
exec 3< <(exec python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 240 --log "$workdir/services.log")
services_pid=$!
read -r -t 20 -u 3 listening || fail "the fake services did not start"
services_port="${listening##*:}"
corpse="$(python3 "$here/post_ghost_corpse.py" "$services_port")" && [ -n "$corpse" ] || fail "the ghost could not be stored"

"$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=3000 -steam -SteamBeaconPort="$(free_port)" \
  -saveddir="$workdir/Saved" "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" \
  -InputScript="$contentdir/InputScripts/GhostMeet.txt" "-ExecCmds=Quillark.Social.Connect" >"$log" 2>&1 || fail "the run exited with $?"
grep -q 'Error' "$log" && fail "the run logged an error"
grep -q 'Social: connected, multiplayer features on' "$log" || fail "the run did not sign in"
# The test biome's levels play as one of the game's biomes, which names the room.
grep -qE 'Ghosts: fit query for room 2 \([A-Za-z_]+\.Hall_Large\)$' "$log" || fail "no corpse asked for the hall"
[ "$(grep -c "Ghosts: spawned ghost $corpse in room 2\$" "$log")" -eq 1 ] || fail "the stored ghost $corpse was not spawned once in the hall"
ghost="$(sed -nE 's/^.*Ghost ([A-Za-z0-9_]+): Unset -> WaitingForAnalyze$/\1/p' "$log")"
[ "$(wc -w <<< "$ghost")" -eq 1 ] || fail "not one ghost waiting to be analysed"
modes="$(sed -nE "s/^.*Ghost $ghost: //p" "$log")"
want="$(printf '%s\n' 'Unset -> WaitingForAnalyze' 'WaitingForAnalyze -> Chasing' 'chase complete after T s' 'Chasing -> WaitingForAvengeChoice')"
[ "$(sed -E 's/after [0-9.]+ s$/after T s/' <<< "$modes")" = "$want" ] || fail "the ghost went through other modes: $modes"
echo "PASS: ghost $corpse as $ghost: $(tr '\n' ';' <<< "$modes")"
