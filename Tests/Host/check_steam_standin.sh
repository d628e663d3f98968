#!/usr/bin/env bash
# The platform stand-ins between processes: two hosts started with -steam on a beacon port of
# their own each see the other as a friend playing this game; a host without -steam stays on the
# Null subsystem; the network-list watcher logs the connectivity the console sets.
# Usage: check_steam_standin.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"

deadline=$((SECONDS + 120))
steam="$(steam_ports)"
common=(-contentdir="$contentdir" -realtime -frames=100000 -steam $steam "-LogCmds=LogQuillarkStartup Log")

show_logs() {
  for log in alice bob null; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Steam|NetworkList|online platform|Error" "$workdir/$log.log"; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

"$host" "${common[@]}" -SteamPersona=Alice -saveddir="$workdir/AliceSaved" >"$workdir/alice.log" 2>&1 &
server_pid=$!
"$host" "${common[@]}" -SteamPersona=Bob -saveddir="$workdir/BobSaved" >"$workdir/bob.log" 2>&1 &
client_pid=$!
wait_for_line "$workdir/alice.log" 'Steam: friend Bob online, playing this game' "$server_pid" || fail "Alice did not see Bob"
wait_for_line "$workdir/bob.log" 'Steam: friend Alice online, playing this game' "$client_pid" || fail "Bob did not see Alice"
grep -q 'online platform Steam' "$workdir/alice.log" || fail "the game did not take the Steam stand-in"
kill -KILL "$client_pid" "$server_pid" 2>/dev/null; wait "$client_pid" "$server_pid" 2>/dev/null; client_pid=""; server_pid=""

"$host" -contentdir="$contentdir" -frames=120 -saveddir="$workdir/NullSaved" "-ExecCmds=NetworkList.StandIn.Connectivity 0" "-LogCmds=LogQuillarkStartup Log" >"$workdir/null.log" 2>&1 &
server_pid=$!
wait_for_exit "$server_pid" >/dev/null || fail "the host without -steam did not end"
server_pid=""
grep -q 'online platform Null' "$workdir/null.log" || fail "without -steam the game is not on Null"
grep -q 'Steam: ' "$workdir/null.log" && fail "without -steam the Steam stand-in ran"
grep -q 'NetworkList: connectivity 0x0' "$workdir/null.log" || fail "the watcher did not log the connectivity set"
grep -h -E "Steam: friend|online platform|NetworkList:" "$workdir/alice.log" "$workdir/bob.log" "$workdir/null.log"
echo "PASS: Alice and Bob saw each other on the Steam stand-in; without -steam the game stays on Null"
