#!/usr/bin/env bash
# The walk to a cleared biome's exit is bounded: the default run, its players given half a second
# of game time to reach the test biome's exit (Quillark.Run.ExitWalkSeconds 0.5; 60 by default),
# clears the test biome, makes for the exit in the start room, does not reach it in time and ends
# there with that reason and its summary of the one biome, long before its frame limit, exiting 0.
# Usage: check_run_exit.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
log="$workdir/exit.log"
fail() { echo "FAIL: $1"; grep -E '^Run:' "$log" | grep -vE ' state |hit by|collected|dropped' | tail -20; exit 1; }
trap 'keep_logs_on_failure "$workdir"' EXIT

quillark_run_args "$workdir" -saveddir="$workdir" "-ExecCmds=Quillark.Run.ExitWalkSeconds 0.5"
"$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1 || fail "the run exited with $?"
grep -q '^Run: AlienForest cleared, making for its exit in room 0 (Start_Pod)$' "$log" || fail "the run did not make for the exit"
grep -q '^Run: run ended: the walk to the exit in room 0 (Start_Pod) did not complete in 0.5 s$' "$log" || fail "the run did not end for the exit not reached"
! grep -q 'on to Swamp' "$log" || fail "the run went on to the Swamp all the same"
summary="$(tail -1 "$log")"
[[ "$summary" =~ ^Run:\ seed\ 2,\ biomes\ 1,\ rooms\ cleared\ ([0-9]+)\ of\ ([0-9]+),.*,\ ([0-9.]+)\ s$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] \
  || fail "the log does not end with the summary of the one cleared biome: $summary"
# The frame limit (-frames=18000 at 60 frames a second) is 300 s of game time.
awk -v t="${BASH_REMATCH[3]}" 'BEGIN { exit !(t < 150) }' || fail "the run ended only after ${BASH_REMATCH[3]} s"
echo "PASS: $summary"
