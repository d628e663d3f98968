# What the host checks share, sourced first thing by each (source "$(dirname "$0")/check_common.sh"
# "$@"): -h or --help prints the script's heading comment, its usage line among it, and exits;
# default_host and default_content name this checkout's built host and content, for the HOST and
# CONTENTDIR a script is not given; keep_logs_on_failure DIR, as an exit trap, removes the check's
# scratch folder after a pass and keeps it, naming it, after a failure; free_beacon_ports [COUNT]
# prints the first of COUNT free UDP ports in a row below the system's own range
# (Scripts/free_beacon_ports.py), and steam_ports the stand-in's options on two such ranges of
# this check's own (its peers, then its sessions), so that checks run side by side never meet.
# check_revive SERVERLOG CLIENTLOG holds a co-op revive to what both peers tell of it: the host's
# player downed in a room and revived by the client's (revive_line), the client telling the revive
# by the same names (the same line), and no revive call of the client refused by the host; false
# with revive_fault set to the first that does not hold. poll_pause SECONDS is the polling loops'
# sleep.
default_host="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/default/bin/quillark"
default_content="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/Content"
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  sed -n '2,/^[^#]/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
  echo "HOST defaults to $default_host, CONTENTDIR to $default_content."
  exit 0
fi
keep_logs_on_failure() {
  local status=$?
  if [ "$status" -eq 0 ]; then
    rm -rf "$1"
  else
    echo "logs kept in $1"
  fi
  return "$status"
}
revive_line='^Run: Player_1 revived Player_0$'
check_revive() {
  local server_log="$1" client_log="$2" refused
  revive_fault=""
  if ! grep -qE '^Run: Player_0 downed in room [0-9]+ \(' "$server_log"; then
    revive_fault="the host's player was not downed in a room"
  elif ! grep -qE "$revive_line" "$server_log"; then
    revive_fault="the host did not see the client's player revive its own"
  elif ! grep -qE "$revive_line" "$client_log"; then
    revive_fault="the client did not see its player revive the host's"
  else
    refused="$(grep -m1 -E 'refused ServerBeginRevive|refused a revive relation|ServerSendInteract of .* refused' "$server_log")"
    [ -z "$refused" ] || revive_fault="the host refused a revive call of the client: $refused"
  fi
  [ -z "$revive_fault" ]
}
# poll_pause SECONDS waits without starting a process: a read that times out on a pipe of this
# shell's own that nothing writes. The checks poll logs and processes ten times a second for
# minutes, and a sleep process a poll cost a waiting check a few per cent of a core.
exec {poll_pause_fd}<> <(:)
poll_pause() { read -r -t "$1" -u "$poll_pause_fd" _ || true; }
free_beacon_ports() { python3 "$(dirname "${BASH_SOURCE[0]}")/../../Scripts/free_beacon_ports.py" "${1:-8}" --owner $$; }
steam_ports() {
  local first
  first="$(free_beacon_ports 16)" || return 1
  echo "-SteamBeaconPort=$first -LanBeaconPort=$((first + 8))"
}
