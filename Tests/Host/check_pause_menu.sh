#!/usr/bin/env bash
# The pause menu in the arena (Content/InputScripts/PauseMenu.txt): Escape opens it once, pausing
# the game; the picture taken while it is up shows the menu and not the HUD widget it hides;
# Escape closes it, and Escape tapped again within the menu-open delay opens nothing.
# Usage: check_pause_menu.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
"$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" Arena -InputScript="$contentdir/InputScripts/PauseMenu.txt" \
  -frames=600 -ShotFrames=120 >"$workdir/run.log" 2>&1
code=$?
fail() { grep -E 'Screens:|HighResShot:' "$workdir/run.log"; echo "$1"; exit 1; }
[ "$code" -eq 0 ] || { cat "$workdir/run.log"; echo "the run exited with $code"; exit 1; }
screens="$(grep -oE 'Screens: (push|pop) .*' "$workdir/run.log")"
expected=$'Screens: push WBP_PauseMenu_C (paused)\nScreens: pop WBP_PauseMenu_C'
[ "$screens" = "$expected" ] || fail "expected one push and one pop of the pause menu"
shot="$(find "$workdir/Saved/Screenshots" -name '*.svg' | head -n 1)"
[ -n "$shot" ] || fail "no picture was written"
grep -q 'WBP_PauseMenu_C' "$shot" || fail "the picture does not show the pause menu"
grep -q '>Paused<' "$shot" || fail "the picture does not show the menu's title"
! grep -q 'WBP_GameHUD_C' "$shot" || fail "the picture shows the HUD widget under the menu"
echo "$screens"
