# The fake online services of the host checks, sourced after coop_processes.sh (it uses workdir
# and deadline; a script defines fail): free_port prints a free loopback port; start_services LOG
# [options] starts the services writing to LOG.log and sets services_pid and services_port. Its
# exit trap stops them before the harness's cleanup, which keeps the logs by the script's own
# status, not the stop's.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
services_pid=""
stop_services_then_clean_up() {
  local status=$?
  [ -n "$services_pid" ] && kill -TERM "$services_pid" 2>/dev/null
  (exit "$status"); cleanup
}
trap stop_services_then_clean_up EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Starts the fake services writing to LOG; sets services_pid and services_port.
start_services() {
  local log="$1"; shift
  rm -f "$workdir/port"
  python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 140 "$@" >"$workdir/$log.log" 2>&1 &
  services_pid=$!
  while [ ! -s "$workdir/port" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  services_port="$(cat "$workdir/port" 2>/dev/null)"
  [ -n "$services_port" ] || fail "the fake services did not start"
}
