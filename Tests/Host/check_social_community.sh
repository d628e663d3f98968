#!/usr/bin/env bash
# Community data shared through the fake online services by two host processes, one after the
# other, each signed in as its own account: the first gives to pedestal 0 (Energy) and submits a
# tower score of 1234; the second reads the pedestals and the tower board back and prints
# "Social: pedestal 0 Energy cycle 0 value 1.000 of 10000.000" and
# "Social: tower rank 1 Player 1 1234".
# Usage: check_social_community.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
source "$(dirname "$0")/automation_console.sh"

deadline=$((SECONDS + 150))
source "$(dirname "$0")/fake_services.sh"

show_logs() {
  for log in services giver reader; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Social:|fake services|Error" "$workdir/$log.log" | head -40; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

start_services services

# Starts a host signed in to the services, driven through its automation port $command_port.
run_host() {
  local log="$1"
  command_port="$(free_ports 4)" || fail "no free ports"
  : >"$workdir/$log.log"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -realtime -frames=100000 -steam $(steam_ports) -saveddir="$workdir/${log}Saved" \
    "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "-ExecCmds=Quillark.Social.Connect" \
    "$(automation_ports "$command_port")" >"$workdir/$log.log" 2>&1 &
  server_pid=$!
  wait_for_line "$workdir/$log.log" 'Social: connected' "$server_pid" || fail "the $log did not connect"
}
stop_host() { kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""; }

run_host giver
console "$command_port" "Quillark.Social.Pedestal Give 0" || fail "the automation did not take the give"
wait_for_line "$workdir/giver.log" 'Social: gave to pedestal 0 Energy' "$server_pid" || fail "the giver did not give"
wait_for_line "$workdir/services.log" 'fake services: POST /gs-quillark/accumulators/v1/ns/main/accumulators/0:add 200' "$services_pid" || fail "no contribution reached the services"
console "$command_port" "Quillark.Social.SubmitTowerScore 1234" || fail "the automation did not take the score"
wait_for_line "$workdir/giver.log" 'Social: tower score 1234 submitted, rank 1' "$server_pid" || fail "the score was not submitted"
stop_host

run_host reader
console "$command_port" "Quillark.Social.Pedestals" || fail "the automation did not take the pedestals"
wait_for_line "$workdir/reader.log" 'Social: pedestal 0 Energy cycle 0 value 1\.000 of 10000\.000' "$server_pid" || fail "the reader did not see the gift"
console "$command_port" "Quillark.Social.TowerScores 0 10" || fail "the automation did not take the board"
wait_for_line "$workdir/reader.log" 'Social: tower rank 1 Player 1 1234' "$server_pid" || fail "the reader did not see the giver's score"
stop_host
grep -qiE 'session-[0-9]|token' "$workdir/giver.log" "$workdir/reader.log" && fail "a token reached a host's log"

grep -h -E "Social: (gave|pedestal|tower)" "$workdir/giver.log" "$workdir/reader.log"
echo "PASS: a gift to pedestal 0 and a tower score of 1234 from one process were read back by the other"
