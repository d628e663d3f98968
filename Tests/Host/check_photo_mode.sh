#!/usr/bin/env bash
# Photo mode in the arena (Content/InputScripts/PhotoMode.txt): F9 opens the screen without
# pausing; the free camera climbs to its leash and strafes along it without passing it; the photo
# key writes the numbered picture, which shows the screen's camera tab, grid and logo; a 1 s hold
# of BackSpace keeps the screen, a hold past 2 s closes it and the view is the player's again.
# Usage: check_photo_mode.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
"$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" Arena -InputScript="$contentdir/InputScripts/PhotoMode.txt" \
  -frames=900 >"$workdir/run.log" 2>&1
code=$?
fail() { grep -E 'Screens:|HighResShot:|PhotoMode:' "$workdir/run.log"; echo "$1"; exit 1; }
[ "$code" -eq 0 ] || { cat "$workdir/run.log"; echo "the run exited with $code"; exit 1; }
screens="$(grep -oE 'Screens: (push|pop) .*' "$workdir/run.log")"
expected=$'Screens: push WBP_PhotoModeMenu_C\nScreens: pop WBP_PhotoModeMenu_C'
[ "$screens" = "$expected" ] || fail "expected one push (not paused) and one pop of the photo mode screen"
photo="$(grep -oE 'PhotoMode: photo from \(.*' "$workdir/run.log")"
[ -n "$photo" ] || fail "no photo was taken"
distance="$(sed -E 's/.*\), ([0-9]+) from the player.*/\1/' <<<"$photo")"
[ "$distance" -ge 8900 ] && [ "$distance" -le 9001 ] || fail "the camera is $distance from the player, not held at its leash"
grep -q 'Field of view: 52' <<<"$photo" || fail "the two right-arrow taps did not widen the field of view to 52"
grep -qE 'HighResShot: wrote .*/Screenshots/Linux/QuillarkScreenshot00000\.svg' "$workdir/run.log" || fail "the photo was not written"
shot="$workdir/Saved/Screenshots/Linux/QuillarkScreenshot00000.svg"
[ -f "$shot" ] || fail "no picture at $shot"
for shown in 'WBP_PhotoModeMenu_C' '>Camera<' '>Field of view: 52<' 'Border GridLeft' '>QUILLARK<'; do
  grep -q "$shown" "$shot" || fail "the picture does not show $shown"
done
before="$(grep -oE 'PhotoMode: the view was on .*' "$workdir/run.log" | sed 's/.* on //')"
after="$(grep -oE 'PhotoMode: the view is back on .*' "$workdir/run.log" | sed 's/.* on //')"
[ -n "$before" ] && [ "$before" = "$after" ] || fail "the view was on '$before' before photo mode and is on '$after' after it"
echo "$screens"
echo "$photo"
