#!/usr/bin/env bash
# The combat HUD in pictures: the solo arena fight's picture at frame 600 shows floating health
# bars over hit enemies with the player's damage numbers (ten times the damage) and a bracketed
# total, the crosshair, the player's health bar and arrows towards enemies out of view; the run
# exits 0 without an error.
# Usage: check_combat_hud.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/arena.log"
fail() { echo "FAIL: $1"; grep -E 'HighResShot|Error' "$log"; exit 1; }

"$host" ArenaFight -contentdir="$contentdir" -InputScript="$contentdir/InputScripts/ArenaSolo.txt" -frames=1800 -seed=1 -ShotFrames=600,1200 \
  -saveddir="$workdir/saved" >"$log" 2>&1 || fail "the run exited with $?"
grep -q 'Error' "$log" && fail "the run logged an error"
shot="$workdir/saved/Screenshots/Linux/HighresScreenshot00000.svg"
[ -f "$shot" ] && [ -f "$workdir/saved/Screenshots/Linux/HighresScreenshot00001.svg" ] || fail "not two pictures"
bars="$(grep -o 'WBP_EnemyHealthBar_C_[0-9]*' "$shot" | sort -u | wc -l)"
[ "$bars" -gt 0 ] || fail "no enemy health bar in the first picture"
grep -Eq '>[1-9][0-9]*0</text>' "$shot" || fail "no damage number (ten times a damage) in the first picture"
grep -Eq '>\[[1-9][0-9]*\]</text>' "$shot" || fail "no bracketed total in the first picture"
for widget in WBP_Crosshair_C WBP_PlayerHealthBar_C WBP_EnemyPointer_C; do
  grep -q "$widget" "$shot" || fail "no $widget in the first picture"
done
echo "PASS: $bars enemy health bars with numbers and a total, the crosshair, the player's bar and arrows"
