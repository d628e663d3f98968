# The process harness of the co-op host checks, sourced by each of them: it starts with no
# processes and a fresh work directory, kills whatever is still running and removes the directory
# at exit (keeping it, named, when the check failed), and waits on log lines and process ends against the caller's `deadline` (seconds of
# SECONDS), never a fixed time. A script that runs a proxy sets proxy_pid too.
workdir="$(mktemp -d)"
server_pid=""; client_pid=""; proxy_pid=""
cleanup() {
  local status=$?
  for pid in $client_pid $server_pid $proxy_pid; do kill -KILL "$pid" 2>/dev/null; done
  (exit "$status"); keep_logs_on_failure "$workdir"
}
trap cleanup EXIT

# Waits until FILE has a line matching PATTERN; false once PID has ended without one or at the deadline.
wait_for_line() {
  local file="$1" pattern="$2" pid="$3"
  while [ "$SECONDS" -lt "$deadline" ]; do
    # -s: a process started a moment ago may not have opened its log yet.
    grep -qsE -- "$pattern" "$file" && return 0
    kill -0 "$pid" 2>/dev/null || { grep -qsE -- "$pattern" "$file"; return $?; }
    poll_pause 0.1
  done
  return 1
}

# Waits for PID to end and returns its exit code; 124 at the deadline.
wait_for_exit() {
  local pid="$1"
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    poll_pause 0.1
  done
  return 124
}
