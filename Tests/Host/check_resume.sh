#!/usr/bin/env bash
# A run put down and picked up: process 1 plays the test biome's seed-7 map, clears the hall
# (room 2; Content/InputScripts/RoomClear.txt), makes a resume point there and exits; process 2,
# started with -ResumeRun, loads that layout and seed under the Resume transition screen, restores
# the stored room records (the same check value), brings the player back to the saved safe
# location and completes the resume with no failure left, then the screen completes and play goes
# on; the cleared hall spawns nothing again. Then damaged points: a truncated
# payload, one with a flipped bit, a marker of another version and a layout path of "../x" (padded
# to the stored length) are
# each refused with one line, and the run starts fresh and exits 0.
# Usage: check_resume.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -hE 'SuspendAndResume|SuspendResume|LevelGen: seed|Error' "$workdir"/*.log; exit 1; }
games="$workdir/Saved/SaveGames"

script="$workdir/clear_and_suspend.txt"
cat "$contentdir/InputScripts/RoomClear.txt" > "$script"
printf 'F1530 exec Quillark.SusRes.Create\nF1650 exec Quillark.SusRes.Status\n' >> "$script"
"$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=1750 -saveddir="$workdir/Saved" -InputScript="$script" \
  >"$workdir/suspend.log" 2>&1 || fail "the suspending run exited with $?"
grep -q 'Room 2 cleared$' "$workdir/suspend.log" || fail "the suspending run did not clear the hall"
point="$(grep -oE 'SuspendAndResume: resume point [0-9]+ on disk' "$workdir/suspend.log" | tail -1 | grep -oE '[0-9]+')"
[ -n "$point" ] || fail "no resume point reached the disk"
made="$(grep -E "SuspendAndResume: resume point $point made: " "$workdir/suspend.log" | tail -1 | sed 's/^.* made: //')"
[ -n "$made" ] || fail "resume point $point on disk was never made"
layout="$(sed -E 's/^layout ([^,]+), seed (-?[0-9]+), .*$/\1 \2/' <<< "$made")"
hash="$(grep -oE 'rooms hash [0-9a-f]{8}' <<< "$made")"
safe="$(grep -oE 'safe location \([^)]*\)' <<< "$made" | sed 's/safe location //')"
cp -r "$workdir/Saved" "$workdir/Kept"

"$host" Shelter_TestBiome -contentdir="$contentdir" -frames=600 -saveddir="$workdir/Saved" -ResumeRun >"$workdir/resume.log" 2>&1 \
  || fail "the resuming run exited with $?"
grep -q 'Error' "$workdir/resume.log" && fail "the resuming run logged an error"
grep -qE "^LogQuillark: SuspendAndResume: rooms restored: 12 records, $hash$" "$workdir/resume.log" || fail "the rooms were not restored with $hash"
done_line="$(grep -E '^LogQuillark: SuspendAndResume: resume completed: ' "$workdir/resume.log")"
[ -n "$done_line" ] || fail "the resume did not complete"
grep -qF "layout ${layout%% *}, seed ${layout##* }, player at $safe, failure count 0" <<< "$done_line" \
  || fail "the resume did not load layout and seed $layout with the player at $safe: $done_line"
grep -q 'Room 2 PlayerActivation: spawned' "$workdir/resume.log" && fail "the cleared hall spawned its enemies again"
# The Resume screen covers the continue: it shows before the resume completes, completes after
# it (play waits for it), and the run plays on to its last frame.
line_of() { grep -nE "$1" "$workdir/resume.log" | head -1 | cut -d: -f1; }
shown="$(line_of '^LogQuillark: GameTransitionScreen: Resume screen started$')"
resumed="$(line_of '^LogQuillark: SuspendAndResume: resume completed: ')"
ended="$(line_of '^LogQuillark: GameTransitionScreen: Resume screen completed$')"
last="$(line_of '^Run: frame 600 ')"
[ -n "$shown" ] && [ -n "$ended" ] || fail "the Resume screen did not show and complete"
[ "$shown" -lt "$resumed" ] && [ "$resumed" -lt "$ended" ] || fail "the Resume screen did not cover the resume"
[ -n "$last" ] && [ "$ended" -lt "$last" ] || fail "the run did not play on after the Resume screen"

# Damaged points: each refused with one line, a fresh run, exit 0.
refused() {
  local name="$1"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -frames=300 -saveddir="$workdir/$name" -ResumeRun >"$workdir/$name.log" 2>&1 \
    || fail "the $name run exited with $?"
  [ "$(grep -c 'SuspendAndResume: resume point refused: ' "$workdir/$name.log")" -eq 1 ] || fail "the $name point was not refused with one line"
  grep -q 'SuspendAndResume: resume completed' "$workdir/$name.log" && fail "the $name point was resumed"
  grep -q 'GameTransitionScreen: Resume screen' "$workdir/$name.log" && fail "the $name run showed the Resume screen"
  grep -q 'Streaming: Player 0 in room 0 (Start_Pod)' "$workdir/$name.log" || fail "the $name run did not start fresh"
  return 0
}
payload="SaveProfile.susres$([ $((point % 2)) -eq 1 ] && echo 1).sav"
copy() { rm -rf "$workdir/$1"; cp -r "$workdir/Kept" "$workdir/$1"; }
copy truncated; truncate -s -7 "$workdir/truncated/SaveGames/$payload"; refused truncated
copy flipped; printf '\xff' | dd of="$workdir/flipped/SaveGames/$payload" bs=1 seek=40 conv=notrunc status=none; refused flipped
copy version
python3 - "$workdir/version/SaveGames/SaveProfile.susresvalid.sav" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
body = data[16:]
name = b'SusResSaveVersion'
at = body.find(name)
# The tagged int32 value follows its name and type: bump the stored version by 1 and fix the CRC.
value_at = body.find(struct.pack('<i', 2), at)
body[value_at:value_at + 4] = struct.pack('<i', 3)
data[16:] = body
# From format 3 the check value is the CRC-32 of the format's four bytes followed by the body.
seed = zlib.crc32(bytes(data[4:8])) if struct.unpack('<I', bytes(data[4:8]))[0] >= 3 else 0
data[12:16] = struct.pack('<I', zlib.crc32(bytes(body), seed) & 0xffffffff)
open(path, 'wb').write(bytes(data))
PY
refused version
grep -q 'susresvalid version 3, this build reads 2' "$workdir/version.log" || fail "the version run did not name the versions"
copy layout
python3 - "$workdir/layout/SaveGames/$payload" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
body = bytearray(data[16:])
old = b'Default__RadudRecipeLevelGenActor/000000000000/1-4.biolayout'
at = body.find(old)
assert at > 0, 'no layout path in the payload'
# A path of the same length leaves every size around it as it is: "../x" and padding.
body[at:at + len(old)] = (b'../x' + b'x' * len(old))[:len(old)]
data[16:] = body
# From format 3 the check value is the CRC-32 of the format's four bytes followed by the body.
seed = zlib.crc32(bytes(data[4:8])) if struct.unpack('<I', bytes(data[4:8]))[0] >= 3 else 0
data[12:16] = struct.pack('<I', zlib.crc32(bytes(body), seed) & 0xffffffff)
open(path, 'wb').write(bytes(data))
PY
refused layout
grep -qF 'layout path "../x' "$workdir/layout.log" || fail "the layout run did not name the path"
echo "PASS: point $point ($layout, $hash) resumed with the player at $safe; damaged points refused"
