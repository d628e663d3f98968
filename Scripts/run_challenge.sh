#!/usr/bin/env bash
# The daily challenge run (./run.sh Challenge [-ChallengeDate=YYYY-MM-DD] [host options...],
# today's challenge without a date): the default run's host arguments (Scripts/run_args.sh) with
# -ChallengeDate, signed in to the local fake online services (Tests/Host/fake_online_services.py,
# started on a free loopback port for this run and stopped after it) so the score is submitted
# and ranked. The run's log ends with "Run: challenge <name> score S, submitted rank K" and then
# its summary.
# Usage: quillark_play_challenge HOST CONTENTDIR SAVEDDIR [host options...]; returns the host's status.
quillark_play_challenge() {
  local host="$1" contentdir="$2" saved="$3"; shift 3
  local here services_dir services_pid listening status arg dated=""
  # Without a date the challenge is today's.
  for arg in "$@"; do [[ "$arg" == -ChallengeDate=* ]] && dated=1; done
  [ -n "$dated" ] || set -- "$@" -ChallengeDate="$(date -u +%F)"
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  services_dir="$(mktemp -d)"
  exec {services_fd}< <(exec python3 "$here/Tests/Host/fake_online_services.py" "$services_dir/port" --lifetime 600 --log "$services_dir/services.log")
  services_pid=$!
  if ! read -r -t 20 -u "$services_fd" listening; then
    echo "the fake online services did not start" >&2
    kill -TERM "$services_pid" 2>/dev/null
    return 1
  fi
  # The stand-in's peers and sessions on ranges of this run's own, never another game's.
  local beacons
  beacons="$(python3 "$here/Scripts/free_beacon_ports.py" 16 --owner $$)"
  quillark_run_args "$saved" -saveddir="$saved" -steam -SteamBeaconPort="$beacons" -LanBeaconPort=$((beacons + 8)) \
    "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:${listening##*:}" "$@"
  status=0
  "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" || status=$?
  kill -TERM "$services_pid" 2>/dev/null
  wait "$services_pid" 2>/dev/null
  exec {services_fd}<&-
  rm -rf "$services_dir"
  return "$status"
}
