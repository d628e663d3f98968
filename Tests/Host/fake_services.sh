# The fake online services of the host checks, sourced after coop_processes.sh (it uses workdir
# and deadline; a script defines fail): free_port prints a free loopback TCP port and free_ports
# COUNT the first of COUNT in a row, below the system's range of ports handed out on request
# (Scripts/free_beacon_ports.py --tcp), so that nothing takes one before the host listens on it;
# automation_ports FIRST prints a host's -Automation option on the four ports from FIRST, FIRST
# its command port; start_services LOG [options] starts the services writing to LOG.log and sets
# services_pid and services_port. Its exit trap stops them before the harness's cleanup, which
# keeps the logs by the script's own status, not the stop's.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
services_pid=""
stop_services_then_clean_up() {
  local status=$?
  [ -n "$services_pid" ] && kill -TERM "$services_pid" 2>/dev/null
  (exit "$status"); cleanup
}
trap stop_services_then_clean_up EXIT

free_ports() { python3 "$here/../../Scripts/free_beacon_ports.py" "${1:-1}" --tcp --owner $$; }
free_port() { free_ports 1; }
automation_ports() { echo "-Automation=$1,$(($1 + 1)),$(($1 + 2)),$(($1 + 3))"; }

# Starts the fake services writing to LOG; sets services_pid and services_port.
start_services() {
  local log="$1"; shift
  rm -f "$workdir/port"
  python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 140 "$@" >"$workdir/$log.log" 2>&1 &
  services_pid=$!
  while [ ! -s "$workdir/port" ] && [ "$SECONDS" -lt "$deadline" ]; do poll_pause 0.1; done
  services_port="$(cat "$workdir/port" 2>/dev/null)"
  [ -n "$services_port" ] || fail "the fake services did not start"
}
