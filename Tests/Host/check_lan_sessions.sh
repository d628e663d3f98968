#!/usr/bin/env bash
# Two hosts on this machine find each other's game session with no address given: a listen
# server (any free port) creates a session on the Null subsystem, a second process searches the
# LAN beacon and must print the session with the listener's port and one of two slots open;
# once the server has quit, a search finds nothing. Both use a beacon range of their own.
# Usage: check_lan_sessions.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"

deadline=$((SECONDS + 120))
beacon="$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
common=(-contentdir="$contentdir" -realtime -LanBeaconPort="$beacon")

show_logs() {
  for log in server finder finder2; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; cat "$workdir/$log.log"; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "FastBoot_Default?listen" -port=0 "${common[@]}" -saveddir="$workdir/ServerSaved" \
  "-ExecCmds=Online.Sessions.Create GameSession" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Online: created session GameSession' "$server_pid" || fail "the server created no session"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
[ -n "$port" ] || fail "the server did not listen"

"$host" "${common[@]}" -saveddir="$workdir/FinderSaved" -frames=100000 "-ExecCmds=Online.Sessions.Find" >"$workdir/finder.log" 2>&1 &
client_pid=$!
found="Online: found session [0-9A-Fa-f]+ by .+ at 127\.0\.0\.1:$port, 1 of 2 slots open"
wait_for_line "$workdir/finder.log" "Online: (found session|no sessions found|could not)" "$client_pid" || fail "the search did not end"
grep -qE -- "$found" "$workdir/finder.log" || fail "the search did not find the server's session at port $port"
kill -KILL "$client_pid" 2>/dev/null; wait "$client_pid" 2>/dev/null; client_pid=""

kill -TERM "$server_pid" 2>/dev/null
wait_for_exit "$server_pid" >/dev/null || fail "the server did not quit"
server_pid=""

"$host" "${common[@]}" -saveddir="$workdir/FinderSaved2" -frames=100000 "-ExecCmds=Online.Sessions.Find" >"$workdir/finder2.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/finder2.log" "Online: (found session|no sessions found|could not)" "$client_pid" || fail "the second search did not end"
grep -q "Online: no sessions found" "$workdir/finder2.log" || fail "a session was found with the server gone"
kill -KILL "$client_pid" 2>/dev/null; wait "$client_pid" 2>/dev/null; client_pid=""
grep -h "Online:" "$workdir/finder.log" "$workdir/finder2.log"
echo "PASS: found the session at 127.0.0.1:$port, then none"
