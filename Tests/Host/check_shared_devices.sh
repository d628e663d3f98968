#!/usr/bin/env bash
# The start room's shared devices online, against the fake online services: the player of
# Content/InputScripts/SharedDevices.txt gives a fragment to pedestal 1 and the host logs
# "Pedestal 1: gave 1 Fragment, cycle 0, 1 of 10000", then takes some from the capsule and it logs
# "Capsule 0: take some 0.75, clarity +1, contents 9.25"; both contributions reach the services.
# With "lobby" the lobby device runs in simulation mode too: the player's use of it plays both
# sequences and the host logs "LobbyDevice: Active -> Interacting -> LeavingDevice -> Active".
# Usage: check_shared_devices.sh HOST CONTENTDIR [lobby]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; lobby="${3:-}"
commands="Quillark.Social.Connect"
[ "$lobby" = lobby ] && commands="$commands; Corvain.SocialLobbyDeviceSimulationMode 1"
source "$(dirname "$0")/coop_processes.sh"

deadline=$((SECONDS + 120))
source "$(dirname "$0")/fake_services.sh"

show_logs() {
  for log in services player; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Social:|Pedestal|Capsule|LobbyDevice|fake services|Error" "$workdir/$log.log" | head -40; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

start_services services
: >"$workdir/player.log"
"$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -realtime -frames=100000 -steam $(steam_ports) -saveddir="$workdir/Saved" \
  "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "-ExecCmds=$commands" \
  -InputScript="$contentdir/InputScripts/SharedDevices.txt" >"$workdir/player.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/player.log" 'Social: connected' "$server_pid" || fail "the host did not connect"
wait_for_line "$workdir/player.log" 'Pedestal 1: gave 1 Fragment, cycle 0, 1 of 10000' "$server_pid" || fail "no fragment was given to pedestal 1"
wait_for_line "$workdir/services.log" 'fake services: POST /gs-quillark/accumulators/v1/ns/main/accumulators/1:add 200' "$services_pid" || fail "no contribution reached the services"
wait_for_line "$workdir/player.log" 'Capsule 0: take some 0\.75, clarity \+1, contents 9\.25' "$server_pid" || fail "nothing was taken from the capsule"
wait_for_line "$workdir/services.log" 'fake services: POST /gs-quillark/capsules/v1/ns/main/capsules/0:add 200' "$services_pid" || fail "the capsule's draw did not reach the services"
if [ "$lobby" = lobby ]; then
  wait_for_line "$workdir/player.log" 'LobbyDevice: Active -> Interacting -> LeavingDevice -> Active' "$server_pid" || fail "the lobby device's use did not play through"
fi
kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""

grep -h -E "Pedestal [0-9]+:|Capsule [0-9]+:|LobbyDevice:" "$workdir/player.log"
echo "PASS: a fragment given at the start room's pedestal 1 and a draw from its capsule reached the services${lobby:+; the lobby device was used}"
