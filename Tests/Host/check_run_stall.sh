#!/usr/bin/env bash
# A run that cannot go on ends by itself, long before its frame limit, with one line saying why,
# then its summary, and the host exits 0:
# - the default run with the auto-pilot switched off again at once (nobody kills, clears or
#   enters anything) ends after 120 s of game time without progress, naming what holds it open;
# - the default run whose players have half a second of game time to reach the cleared test
#   biome's exit (Quillark.Run.ExitWalkSeconds 0.5; 60 by default) makes for the exit in the start
#   room, does not reach it in time and ends there, with the summary of the one biome.
# Usage: check_run_stall.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
log="$workdir/stall.log"
fail() { echo "FAIL: $1 (log kept in $log)"; grep -E '^Run:' "$log" | grep -vE ' state |hit by|collected|dropped' | tail -20; trap - EXIT; exit 1; }
trap 'keep_logs_on_failure "$workdir"' EXIT
quillark_run_args "$workdir" -saveddir="$workdir" "-ExecCmds=StartPlayerAI 0" -frames=9000
"$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1 || fail "the run exited with $?"
ended="$(grep '^Run: run ended: ' "$log")"
[ "$(wc -l <<< "$ended")" -eq 1 ] || fail "not one end line"
[[ "$ended" =~ ^Run:\ run\ ended:\ no\ progress\ for\ 120\ s\ .*\;\ room\ [0-9]+\ \(.+\)\ (is\ not\ cleared|never\ became\ ready) ]] || fail "the run did not end as stalled: $ended"
grep -qE '^Run: seed [0-9-]+, biomes 1, rooms cleared 0 of [0-9]+, enemies killed 0, .*, 12[0-9]\.[0-9]+ s$' "$log" || fail "no summary after the stall"
echo "PASS: $ended"

log="$workdir/exit.log"; mkdir -p "$workdir/exit"
quillark_run_args "$workdir/exit" -saveddir="$workdir/exit" "-ExecCmds=Quillark.Run.ExitWalkSeconds 0.5"
"$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1 || fail "the run exited with $?"
grep -q '^Run: AlienForest cleared, making for its exit in room 0 (Start_Pod)$' "$log" || fail "the run did not make for the exit"
ended="$(grep '^Run: run ended: ' "$log")"
[ "$ended" = 'Run: run ended: the walk to the exit in room 0 (Start_Pod) did not complete in 0.5 s' ] || fail "the run did not end for the exit not reached: $ended"
! grep -q 'on to Swamp' "$log" || fail "the run went on to the Swamp all the same"
summary="$(tail -1 "$log")"
[[ "$summary" =~ ^Run:\ seed\ 2,\ biomes\ 1,\ rooms\ cleared\ ([0-9]+)\ of\ ([0-9]+),.*,\ ([0-9.]+)\ s$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] \
  || fail "the log does not end with the summary of the one cleared biome: $summary"
# The frame limit (-frames=18000 at 60 frames a second) is 300 s of game time.
awk -v t="${BASH_REMATCH[3]}" 'BEGIN { exit !(t < 150) }' || fail "the run ended only after ${BASH_REMATCH[3]} s"
echo "PASS: $summary"
