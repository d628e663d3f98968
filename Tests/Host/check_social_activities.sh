#!/usr/bin/env bash
# Activities follow play on the Steam stand-in with the fake online services: ten audio logs
# counted start and complete "FindLogs" and record its trophy, whose achievement reaches Steam;
# the connection brings Steam's "stat_logs" up to the counter. After a restart (no services) the
# stand-in still holds both.
# Usage: check_social_activities.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
source "$(dirname "$0")/automation_console.sh"

deadline=$((SECONDS + 150))
source "$(dirname "$0")/fake_services.sh"

show_logs() {
  for log in services host restart; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Activities:|Social:|Steam:|Error" "$workdir/$log.log" | head -40; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

start_services services
steam="$(steam_ports)"
command_port="$(free_ports 4)" || fail "no free ports"
"$host" -contentdir="$contentdir" -realtime -frames=100000 -steam $steam -saveddir="$workdir/Saved" \
  "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "$(automation_ports "$command_port")" \
  "-ExecCmds=Quillark.Social.Debug.AddThingStat BP_Audiolog 10; Quillark.Social.Connect" >"$workdir/host.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/host.log" 'Activities: FindLogs Started' "$server_pid" || fail "FindLogs did not start"
wait_for_line "$workdir/host.log" 'Activities: FindLogs Completed, trophy FindLogs recorded' "$server_pid" || fail "FindLogs did not complete"
wait_for_line "$workdir/host.log" 'Social: connected' "$server_pid" || fail "the host did not connect"
console "$command_port" "Steam.StandIn.Dump" || fail "the automation did not take the dump"
wait_for_line "$workdir/host.log" 'Steam: stat stat_logs = 10' "$server_pid" || fail "the connection did not bring stat_logs to 10"
wait_for_line "$workdir/host.log" 'Steam: achievement FindLogs achieved' "$server_pid" || fail "the trophy did not reach Steam"
kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""
kill -TERM "$services_pid" 2>/dev/null; wait "$services_pid" 2>/dev/null; services_pid=""

"$host" -contentdir="$contentdir" -frames=30 -steam $steam -saveddir="$workdir/Saved" "-ExecCmds=Steam.StandIn.Dump" >"$workdir/restart.log" 2>&1 &
server_pid=$!
wait_for_exit "$server_pid" >/dev/null || fail "the restarted host did not end"
server_pid=""
grep -q 'Steam: stat stat_logs = 10' "$workdir/restart.log" || fail "stat_logs was not kept over the restart"
grep -q 'Steam: achievement FindLogs achieved' "$workdir/restart.log" || fail "the achievement was not kept over the restart"
grep -h -E "Activities: FindLogs|Steam: (stat stat_logs|achievement FindLogs)" "$workdir/host.log" "$workdir/restart.log"
echo "PASS: FindLogs started and completed, its achievement and stat_logs reached Steam and were kept over a restart"
