#!/usr/bin/env bash
# A co-op client that finds its host's session (-RunFindSession) never waits for ever: when it
# joins nothing within its wait, or play ends first (the frame limit), it ends with one line
# saying how far it came and exits 1, telling no run of the world it waited in. The cases: no
# host yet (none found), online services that cannot be reached (not online), a frame
# limit before the wait is over, and a host found whose session the game's own rules hold back
# (multiplayer not unlocked, the run's gameplay not started). A game that hosts (?listen) is
# refused the option (exit 2).
# Usage: check_run_session_faults.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
deadline=$((SECONDS + 150))
source "$(dirname "$0")/fake_services.sh"

fail() { echo "FAIL: $1"; for log in "$workdir"/*.log; do echo "----- $log -----"; grep -E '^Run:|Social: multiplayer|Error' "$log" | tail -15; done; exit 1; }

start_services services
services="-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port"
unlock=-InputScript="$contentdir/InputScripts/RunFindSession.txt"
# The Steam stand-in's peers and sessions on beacons of this check's own.
steam=(-steam $(steam_ports))
common=(Shelter_TestBiome -contentdir="$contentdir" -realtime -seed=9 "${steam[@]}")

# name | with the host (its session open) or before it | client options | the reason its line gives
cases=(
  "none found|before|$services $unlock -RunFindSession=5 -frames=3000|no session joined in 5 s: none found \([0-9]+ searches\)"
  "not online|before|-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$(free_port) $unlock -RunFindSession=5 -frames=3000|no session joined in 5 s: not online \(multiplayer state Offline\)"
  "frame limit|before|$services $unlock -RunFindSession -frames=90|play ended after [0-9]+ s with no session joined: "
  "held back|host|$services -RunFindSession=8 -frames=3000|no session joined in 8 s: session [0-9A-F]+ of Host found, multiplayer state [A-Za-z]+; multiplayer not unlocked; the run's gameplay not started"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name when options reason <<< "$case"
  if [ "$when" = host ] && [ -z "$server_pid" ]; then
    "$host" "Shelter_TestBiome?listen" -port=0 -contentdir="$contentdir" -realtime -seed=9 "${steam[@]}" "$services" \
      -SteamPersona=Host -frames=100000 -saveddir="$workdir/HostSaved" >"$workdir/host.log" 2>&1 &
    server_pid=$!
    wait_for_line "$workdir/host.log" 'Social: multiplayer state CreatingGameSession -> Online' "$server_pid" || fail "the host did not host its session"
  fi
  log="$workdir/${name// /_}.log"
  read -r -a client_options <<< "$options"
  started=$SECONDS
  "$host" "${common[@]}" -SteamPersona=Client -saveddir="$workdir/${name// /_}" "${client_options[@]}" >"$log" 2>&1 &
  client_pid=$!
  wait_for_exit "$client_pid"; rc=$?; client_pid=""
  [ "$rc" -eq 1 ] || fail "$name: the client exited with $rc, not 1"
  [ $((SECONDS - started)) -le 40 ] || fail "$name: the client took $((SECONDS - started)) s"
  ended="$(grep -E '^Run: run ended: ' "$log")"
  [ "$(wc -l <<< "$ended")" -eq 1 ] && grep -qE -- "^Run: run ended: $reason" <<< "$ended" || fail "$name: not one line with the reason: ${ended:-none}"
  ! grep -qE '^Run: (seed [0-9-]+, biomes |Player_[0-9]+ joined)' "$log" || fail "$name: the world it waited in told a run"
  echo "$name: ${ended#Run: }"
done
kill -TERM "$server_pid" 2>/dev/null; wait_for_exit "$server_pid" >/dev/null; server_pid=""

"$host" "Shelter_TestBiome?listen" -port=0 -contentdir="$contentdir" -seed=9 -RunFindSession -frames=600 -saveddir="$workdir/ListenSaved" >"$workdir/listen.log" 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "a listening game with -RunFindSession exited with $rc, not 2"
grep -q '^Run: Error: -RunFindSession refused: this game hosts a session of its own' "$workdir/listen.log" || fail "a listening game was not refused the option"
echo "PASS: a client that joins nothing ends with its reason and status 1 in each case; a listening game is refused the option"
