#!/usr/bin/env bash
# Another player's ghost met in a host run: the fake online services (Tests/Host/fake_online_services.py)
# hold one ghost of seed 7's hall, stored by another account (Tests/Host/post_ghost_corpse.py); a
# host on the Steam stand-in signs in, asks the services for a corpse fitting the room ahead, the
# hall (room 2), and spawns its ghost there; its player walks up to the figure, interacts with it
# and follows it (Content/InputScripts/GhostMeet.txt): the chase starts, the figure runs its path
# to the body and waits for the avenge choice. Frame-bounded; nothing waits on the clock.
# With "coop" the host listens and a second host process joins it by address; the host's player
# begins once the client is in (Content/InputScripts/GhostMeetCoop.txt). The stored ghost is a
# long replay, so the client pulls its bytes through its relay in several 8 KiB pieces; it must
# take every byte, in as many pieces as the size makes, and follow the host's ghost through the
# same modes from Replicating on. Both run paced frames, bounded by a deadline.
# With "avenge" the player then takes the avenge choice (Content/InputScripts/GhostAvenge.txt):
# the ghost's room spawner sets a grunt on the player, whose death gives a point of clarity, ends
# the encounter and sends the ghost's owner one Avenge reply through the services' mailbox.
# Usage: check_ghost_meet.sh HOST CONTENTDIR [coop|avenge]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; mode="${3:-solo}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/coop_processes.sh"
services_pid=""
trap 'kill -TERM $services_pid 2>/dev/null; cleanup' EXIT
log="$workdir/meet.log"
fail() {
  echo "FAIL: $1"
  grep -hE "Ghosts?[: ]|Social: conn|fake services|Error" "$log" "$workdir/client.log" "$workdir/services.log" 2>/dev/null | head -60
  exit 1
}
# The modes a ghost went through in LOG, its chase's time made T.
modes_of() { sed -nE "s/^.*Ghost $2: //p" "$1" | sed -E 's/after [0-9.]+ s$/after T s/'; }

# The services print their listening line first; the requests go to their own log.
exec 3< <(exec python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 240 --log "$workdir/services.log")
services_pid=$!
read -r -t 20 -u 3 listening || fail "the fake services did not start"
services_port="${listening##*:}"
snapshots=(); [ "$mode" = coop ] && snapshots=(--snapshots 1500)
read -r corpse corpse_bytes < <(python3 "$here/post_ghost_corpse.py" "$services_port" "${snapshots[@]}") && [ -n "$corpse" ] \
  || fail "the ghost could not be stored"

online=(-contentdir="$contentdir" -seed=7 -steam $(steam_ports) -saveddir="$workdir/Saved"
  "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "-ExecCmds=Quillark.Social.Connect")
if [ "$mode" = coop ]; then
  # The host's paced frames outlast the client's, so the client leaves a game still running.
  deadline=$((SECONDS + 100))
  : >"$log"
  "$host" "Shelter_TestBiome?listen" -port=0 -realtime -frames=1500 "${online[@]}" \
    -InputScript="$contentdir/InputScripts/GhostMeetCoop.txt" >"$log" 2>&1 &
  server_pid=$!
  wait_for_line "$log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the host did not listen"
  port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$log" | head -1 | sed 's/.*://')"
  "$host" "127.0.0.1:$port" -contentdir="$contentdir" -seed=7 -realtime -frames=1200 -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
  client_pid=$!
  wait_for_exit "$client_pid"; client_rc=$?; client_pid=""
  wait_for_exit "$server_pid"; server_rc=$?; server_pid=""
  [ "$client_rc" -eq 0 ] || fail "the client exited with $client_rc"
  [ "$server_rc" -eq 0 ] || fail "the host exited with $server_rc"
  grep -q 'Error' "$workdir/client.log" && fail "the client logged an error"
else
  script=GhostMeet.txt frames=3000
  [ "$mode" = avenge ] && script=GhostAvenge.txt frames=4200
  "$host" Shelter_TestBiome -frames="$frames" "${online[@]}" -InputScript="$contentdir/InputScripts/$script" >"$log" 2>&1 \
    || fail "the run exited with $?"
fi
grep -q 'Error' "$log" && fail "the run logged an error"
grep -q 'Social: connected, multiplayer features on' "$log" || fail "the run did not sign in"
# The test biome's levels play as one of the game's biomes, which names the room.
grep -qE 'Ghosts: fit query for room 2 \([A-Za-z_]+\.Hall_Large\)$' "$log" || fail "no corpse asked for the hall"
[ "$(grep -c "Ghosts: spawned ghost $corpse in room 2\$" "$log")" -eq 1 ] || fail "the stored ghost $corpse was not spawned once in the hall"
ghost="$(sed -nE 's/^.*Ghost ([A-Za-z0-9_]+): Unset -> WaitingForAnalyze$/\1/p' "$log")"
[ "$(wc -w <<< "$ghost")" -eq 1 ] || fail "not one ghost waiting to be analysed"
modes="$(modes_of "$log" "$ghost")"
want="$(printf '%s\n' 'Unset -> WaitingForAnalyze' 'WaitingForAnalyze -> Chasing' 'chase complete after T s' 'Chasing -> WaitingForAvengeChoice')"
[ "$mode" = avenge ] && want="$(printf '%s\n' "$want" 'avenge spawner BP_SocialGhostRoomSpawner_C' 'WaitingForAvengeChoice -> WaitingForAvengeEnemyKilled' \
  'avenged, clarity +1' 'WaitingForAvengeEnemyKilled -> Complete')"
[ "$modes" = "$want" ] || fail "the ghost went through other modes: $modes"
if [ "$mode" = avenge ]; then
  # The stored ghost died 3 s into its replay: its corpse id.
  sent="$(grep -c 'Ghosts: reply Avenge sent for corpse 3$' "$log")"
  [ "$sent" -eq 1 ] || fail "not one Avenge reply sent for corpse 3 ($sent)"
  [ "$(grep -c 'fake services: POST /gs-quillark/messages/v1/ns/main:send 200' "$workdir/services.log")" -eq 1 ] \
    || fail "the services did not take exactly one reply"
  modes="$modes; reply Avenge sent for corpse 3"
fi
if [ "$mode" = coop ]; then
  pieces=$(( (corpse_bytes + 8191) / 8192 ))
  [ "$pieces" -gt 1 ] || fail "the stored replay of $corpse_bytes bytes fits one piece"
  [ "$(grep -c "Ghost $ghost: replay $corpse_bytes bytes received in $pieces pieces\$" "$workdir/client.log")" -eq 1 ] \
    || fail "the client did not take the $corpse_bytes bytes once in $pieces pieces: $(grep -h 'bytes received' "$workdir/client.log")"
  client_modes="$(modes_of "$workdir/client.log" "$ghost" | grep -v 'bytes received')"
  want="$(printf '%s\n' 'Unset -> Replicating' 'Replicating -> WaitingForAnalyze' 'WaitingForAnalyze -> Chasing' 'Chasing -> WaitingForAvengeChoice')"
  [ "$client_modes" = "$want" ] || fail "the client's ghost went through other modes: $client_modes"
  modes="$modes; on the client $corpse_bytes bytes in $pieces pieces"
fi
echo "PASS: ghost $corpse as $ghost: $(tr '\n' ';' <<< "$modes")"
