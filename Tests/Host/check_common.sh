# What the host checks share, sourced first thing by each (source "$(dirname "$0")/check_common.sh"
# "$@"): -h or --help prints the script's heading comment, its usage line among it, and exits;
# default_host and default_content name this checkout's built host and content, for the HOST and
# CONTENTDIR a script is not given; keep_logs_on_failure DIR, as an exit trap, removes the check's
# scratch folder after a pass and keeps it, naming it, after a failure; free_beacon_ports [COUNT]
# prints the first of COUNT free UDP ports in a row below the system's own range
# (Scripts/free_beacon_ports.py), and steam_ports the stand-in's options on two such ranges of
# this check's own (its peers, then its sessions), so that checks run side by side never meet.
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
free_beacon_ports() { python3 "$(dirname "${BASH_SOURCE[0]}")/../../Scripts/free_beacon_ports.py" "${1:-8}"; }
steam_ports() {
  local first
  first="$(free_beacon_ports 16)" || return 1
  echo "-SteamBeaconPort=$first -LanBeaconPort=$((first + 8))"
}
