#!/usr/bin/env bash
# A run that stops moving on ends by itself: the default run with the auto-pilot switched off
# again at once (nobody kills, clears or enters anything) ends after 120 s of game time with one
# line saying why and what holds it open, then its summary, and the host exits 0.
# Usage: check_run_stall.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
log="$workdir/stall.log"
fail() { echo "FAIL: $1 (log kept in $log)"; grep -E '^Run:' "$log" | grep -v ' state ' | tail -20; trap - EXIT; exit 1; }
trap 'keep_logs_on_failure "$workdir"' EXIT
quillark_run_args "$workdir" -saveddir="$workdir" "-ExecCmds=StartPlayerAI 0" -frames=9000
"$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1 || fail "the run exited with $?"
ended="$(grep '^Run: run ended: ' "$log")"
[ "$(wc -l <<< "$ended")" -eq 1 ] || fail "not one end line"
[[ "$ended" =~ ^Run:\ run\ ended:\ no\ progress\ for\ 120\ s\ .*\;\ room\ [0-9]+\ \(.+\)\ (is\ not\ cleared|never\ became\ ready) ]] || fail "the run did not end as stalled: $ended"
grep -qE '^Run: seed [0-9-]+, biomes 1, rooms cleared 0 of [0-9]+, enemies killed 0, .*, 12[0-9]\.[0-9]+ s$' "$log" || fail "no summary after the stall"
echo "PASS: $ended"
