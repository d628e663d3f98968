#!/usr/bin/env bash
# The cinematic test map: the referee starts CA_Test for the player, which goes Idle, Setup,
# Running and Finished (no fades), its sequence raises its event at 1.5 s, the player walks the
# map's path while it runs, and the run exits 0.
# Usage: check_cinematic.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/cinematic.log"
fail() { echo "FAIL: $1"; grep -E 'Cinematic|LogLevelSequence|Error' "$log"; exit 1; }

"$host" CinematicTest -contentdir="$contentdir" -frames=400 -saveddir="$workdir/saved" >"$log" 2>&1 || fail "the run exited with $?"
grep -q 'Error' "$log" && fail "the run logged an error"
grep -Eq '^Cinematic: CA_Test Idle → Setup → Running → Finished in [0-9]+ frames$' "$log" || fail "the cinematic did not run through its states"
[ "$(grep -c '^Cinematic: CA_Test event Beat at 1.50 s$' "$log")" -eq 1 ] || fail "the sequence's event did not come once at 1.5 s"
[ "$(grep -c '^Cinematic: CA_Test walked PathStart → PathEnd$' "$log")" -eq 1 ] || fail "the player did not walk the path once"
echo "PASS: $(grep -o 'CA_Test Idle.*' "$log"); $(grep -o 'CA_Test event.*' "$log"); $(grep -o 'CA_Test walked.*' "$log")"
