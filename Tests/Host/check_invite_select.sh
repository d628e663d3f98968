#!/usr/bin/env bash
# The pause menu's "Invite" button in the arena (Content/InputScripts/InviteSelect.txt): Escape
# opens the menu, Down focuses the button and Enter presses it; the invite screen opens over the
# menu with the testers' fake friends, and its picture shows them.
# Usage: check_invite_select.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
"$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" Arena \
  -ExecCmds="Corvain.Friends.FakeOnlineNum 2; Corvain.Friends.FakeInGameNum 1" \
  -InputScript="$contentdir/InputScripts/InviteSelect.txt" -frames=300 -ShotFrames=200 >"$workdir/run.log" 2>&1
code=$?
fail() { grep -E 'Screens:|Social:|HighResShot:' "$workdir/run.log"; echo "$1"; exit 1; }
[ "$code" -eq 0 ] || { cat "$workdir/run.log"; echo "the run exited with $code"; exit 1; }
screens="$(grep -oE 'Screens: (push|pop) .*' "$workdir/run.log")"
expected=$'Screens: push WBP_PauseMenu_C (paused)\nScreens: push WBP_InviteSelect_C'
[ "$screens" = "$expected" ] || fail "expected the pause menu, then the invite screen over it"
grep -q 'Social: invite list FAKE_1_0, FAKE_1_1, FAKE_2_0$' "$workdir/run.log" || fail "the fake friends are not the invite list"
shot="$(find "$workdir/Saved/Screenshots" -name '*.svg' | head -n 1)"
[ -n "$shot" ] || fail "no picture was written"
for name in FAKE_1_0 FAKE_1_1 FAKE_2_0; do
  grep -q "$name" "$shot" || fail "the picture does not show $name"
done
echo "$screens"
