#!/usr/bin/env bash
# The cinematic test map: the referee starts CA_Test for the player, which goes Idle, Setup,
# Running and Finished (no fades), its sequence raises its event at 1.5 s, the player walks the
# map's path while it runs, and the run exits 0. Held, the skip key fills the HUD overlay's
# hold-to-skip prompt, which a picture half way through the hold shows part way.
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
"$host" CinematicTest -contentdir="$contentdir" -InputScript="$contentdir/InputScripts/CinematicSkip.txt" -frames=400 -ShotFrames=100 \
  -saveddir="$workdir/skip" >"$workdir/skip.log" 2>&1 || fail "the skipping run exited with $?"
grep -q 'Error' "$workdir/skip.log" && fail "the skipping run logged an error"
shot="$(ls "$workdir"/skip/Screenshots/Linux/*.svg 2>/dev/null | head -1)"
[ -n "$shot" ] || fail "no picture at frame 100"
prompt="$(grep -oE 'Hold to skip [0-9]+%' "$shot")"
[[ "$prompt" =~ ([0-9]+)% ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" -lt 100 ] || fail "the prompt is not part way: '$prompt'"
echo "PASS: $(grep -o 'CA_Test Idle.*' "$log"); $(grep -o 'CA_Test event.*' "$log"); $(grep -o 'CA_Test walked.*' "$log"); $prompt"
