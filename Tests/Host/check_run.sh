#!/usr/bin/env bash
# The default run (the arguments ./run.sh gives it, Scripts/run_args.sh): seed 7 played by the
# auto-pilot through the test biome and then the Swamp, entered by the test biome's exit, which
# the auto-pilot walks to and takes once the first is cleared, ends with every reachable room of
# both cleared and exits 0, twice with the same "Run:" lines and hashes, reports adrenaline and
# proficiency levels and the meta-modifiers taken (each treasure room's artefact, the brutes'
# adrenaline), ends its log with its frame times and then its summary, and writes its picture (a
# panel for each biome, the player's path in each marked at its start and end); another seed's
# layout differs. With -LogCmds it tells its HUD pictures and the audio manager's state changes;
# the second run, with -RunShots=0, plays the same run without pictures (one run checks both: a
# run that changes from one play to the next, or with its pictures, differs from the first), and
# with slow save writes, so that it ends with its last resume point still being written.
# Usage: check_run.sh HOST CONTENTDIR (needs xmllint and rsvg-convert, Scripts/setup.sh)
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -E '^Run:|Error' "$workdir"/*.log | grep -v ' state ' | tail -40; exit 1; }

run() {
  local name="$1"; shift
  quillark_run_args "$workdir/$name" -saveddir="$workdir/$name" "$@"
  "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$workdir/$name.log" 2>&1 || fail "the $name run exited with $?"
  grep -q 'Error' "$workdir/$name.log" && fail "the $name run logged an error"
  return 0
}
run first "-LogCmds=RunShots Log, LogAudioManager Log"
# The second run's save writes each take a while: the run's last resume point, made as its last
# room clears, is still being written when the run ends, and the process waits for it to be on
# disk before it leaves, so its log still ends with its summary.
run again -RunShots=0 "-ExecCmds=SaveGame.TestWriteStallSeconds 0.3"
log="$workdir/first.log"
summary="$(grep -E '^Run: seed [0-9-]+, biomes [0-9]+, rooms cleared' "$log")"
[ "$(wc -l <<< "$summary")" -eq 1 ] || fail "not one summary"
[[ "$summary" =~ ^Run:\ seed\ 2,\ biomes\ 2,\ rooms\ cleared\ ([0-9]+)\ of\ ([0-9]+),\ enemies\ killed\ ([0-9]+),\ pickups\ [0-9]+,\ meta-modifiers\ [0-9]+,\ player\ deaths\ 0,\ [0-9.]+\ s$ ]] \
  || fail "summary unreadable, or not of seed 2's two biomes without a death: $summary"
[ "${BASH_REMATCH[2]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || fail "not every reachable room cleared: $summary"
grep -q '^Run: run ended: every reachable room cleared$' "$log" || fail "the run did not end by clearing"
# The test biome's clearing sends the player to its exit in the start room, which takes the run on
# to the Swamp, whose own map the run then follows.
awk '/^Run: AlienForest cleared, making for its exit in room 0 \(Start_Pod\)$/ { walk = 1 } walk && /^Run: AlienForest cleared, on to Swamp \(biome 2 of 2\)$/ { on = 1 } on && /^Run: Swamp: seed [0-9]+, layout source cache 5-8\.biolayout, 12 rooms$/ { ok = 1 } END { exit !ok }' "$log" \
  || fail "the run did not walk to the exit and go on to the Swamp's stored layout"
[ "$(grep -c '^Run: room [0-9]* (.*) cleared (' "$log")" -eq "${BASH_REMATCH[2]}" ] || fail "the rooms cleared in the log are not the summary's"
[ "$(grep -c '^Run: frame [0-9]* state [0-9a-f]\{16\}$' "$log")" -ge 10 ] || fail "too few state hashes"
for name in first again; do
  [ "$(tail -1 "$workdir/$name.log")" = "$summary" ] || fail "the $name run's last line is not its summary: $(tail -1 "$workdir/$name.log")"
  [ "$(grep -c '^LogQuillark: SuspendAndResume: resume point [0-9]* made' "$workdir/$name.log")" -eq "$(grep -c '^LogQuillark: SuspendAndResume: resume point [0-9]* on disk$' "$workdir/$name.log")" ] \
    || fail "the $name run left before each of its resume points was on disk"
done
# (The fight referee hears the players' meta-modifiers go as the world is torn down.)
grep -vE '^Arena: Player_[0-9]+ lost ' "$log" | tail -2 | head -1 | grep -qE '^FrameStats: [1-9][0-9]* frames back to back, median [0-9.]+ ms, p90 [0-9.]+ ms, p99 [0-9.]+ ms, worst [0-9.]+ ms, over 2 ms [0-9]+, over 8 ms [0-9]+$' \
  || fail "the run did not sum up its frame times just before its summary"
# Kills without a hit raise adrenaline with the test biome's rewards; a hit takes it back.
grep -q '^Run: Player_0 adrenaline level 1 (3 kills), gained MM_ArenaFury$' "$log" || fail "no adrenaline level with its reward"
grep -q '^Run: Player_0 adrenaline reset by a hit (was [1-9])$' "$log" || fail "no adrenaline level taken back by a hit"
grep -q '^Run: Player_0 proficiency level 1$' "$log" || fail "no proficiency level"
# Each kill was of an enemy hit before, and each clearing follows the room's kills.
kills="$(grep -cE '^Run: .* killed by Player_0 in room' "$log")"
[ "$kills" = "${BASH_REMATCH[3]}" ] || fail "$kills kill lines against the summary's ${BASH_REMATCH[3]}"
# (The map's and the HUD shots' lines name each run's own folder.)
# Up to the run's end: a run whose last save write is still going plays on a few frames more.
lines() { grep '^Run:' "$1" | grep -v -e '^Run: map written to ' -e '^Run: HUD shot ' | sed '/^Run: run ended: /q'; }
diff <(lines "$log") <(lines "$workdir/again.log") >/dev/null || fail "two runs of seed 7 differ (the second without HUD shots)"
! ls "$workdir/again/Run/"HUD_*.svg >/dev/null 2>&1 || fail "-RunShots=0 still wrote HUD shots"
# The run's picture: well-formed SVG, one outline per generated room, one path per player, and a
# renderer turns it into a PNG.
svg="$workdir/first/Run/Run.svg"
grep -q "^Run: map written to $svg\$" "$log" || fail "the run did not write its map to $svg"
! grep -q 'no picture drawn' "$log" || fail "the host says a run that drew its picture drew none"
xmllint --noout "$svg" || fail "the run's map is not well-formed"
count() { xmllint --xpath "count(//*[local-name()='$1'][@class='$2'])" "$svg"; }
rooms="$(sed -nE 's/^Run: (Swamp: )?seed [0-9-]+( \((stored layout|layout generated) of seed [0-9-]+\))?, layout source .*, ([0-9]+) rooms$/\4/p' "$log" | awk '{ sum += $1 } END { print sum }')"
[ -n "$rooms" ] && [ "$(count rect room)" = "$rooms" ] || fail "the map holds $(count rect room) room outlines, not $rooms"
# One panel a biome, in the order the run played them, and the player's path in each.
[ "$(count g biome)" = "2" ] || fail "the map holds $(count g biome) biome panels, not 2"
[ "$(xmllint --xpath "string(//*[@id='biome-1']/@data-biome)" "$svg")/$(xmllint --xpath "string(//*[@id='biome-2']/@data-biome)" "$svg")" = "AlienForest/Swamp" ] \
  || fail "the panels are not the test biome's and then the Swamp's"
[ "$(count polyline path)" = "2" ] || fail "the map holds $(count polyline path) paths for one player in two biomes"
[ "$(count circle path-start)" = "2" ] && [ "$(count rect path-end)" = "2" ] || fail "the player's paths have no start and end marks"
[ "$(count path kill)" = "${BASH_REMATCH[3]}" ] || fail "the map's kills differ from the summary's"
rsvg-convert -o "$workdir/run.png" "$svg" || fail "rsvg-convert could not draw the run's map"
[ -s "$workdir/run.png" ] || fail "rsvg-convert drew an empty picture"
# The HUD's pictures (HUD_<frame>.svg, each told under RunShots): one at the first entry of each
# combat room and one at the end, each with the player's bar, the crosshair and the minimap; the
# last, taken as the last room is cleared, shows a room's cleared notice.
shots="$(sed -nE 's/^RunShots: HUD shot (.*)$/\1/p' "$log")"
combat_rooms="$(grep -cE '^Run: room [0-9]+ .* activated \(PlayerActivation\), spawned [1-9]' "$log")"
[ "$(wc -l <<< "$shots")" = "$((combat_rooms + 1))" ] || fail "$(wc -l <<< "$shots") HUD shots for $combat_rooms combat rooms and the end"
for shot in $shots; do
  [[ "$shot" =~ /Run/HUD_[0-9]+\.svg$ ]] && xmllint --noout "$shot" || fail "HUD shot $shot is not a well-formed HUD_<frame>.svg"
  for part in PlayerHealthBar WBP_Crosshair_C 'Image Minimap'; do grep -q "$part" "$shot" || fail "HUD shot $shot lacks $part"; done
done
grep -qE "Room [0-9]+ cleared" "$(tail -1 <<< "$shots")" || fail "the run's last HUD shot lacks the cleared notice"
# The second hall is entered while the first one's fight goes on: its picture shows a hurt
# enemy's bar and the damage dealt.
grep -l 'WBP_EnemyHealthBar_C ' $shots | xargs -r grep -l 'WBP_DamageNumber_C' | grep -q . || fail "no HUD shot shows an enemy's bar and a damage number"
# Progression on the way: each treasure room's artefact (two rooms, two different ones) and the
# enemies' adrenaline, each told as taken and counted in the summary.
grep -q '^Run: Player_0 took Iron Heart (max health +25)$' "$log" || fail "the first treasure room's artefact was not taken"
grep -q '^Run: Player_0 took Mending Moss (health regen below half)$' "$log" || fail "the second treasure room's artefact was not taken"
grep -q '^Run: Player_0 took Adrenaline Shot (adrenaline +1 kill)$' "$log" || fail "no adrenaline taken from an enemy's drop"
[[ "$summary" =~ meta-modifiers\ ([0-9]+), ]] && [ "${BASH_REMATCH[1]}" = "$(grep -c '^Run: Player_0 took ' "$log")" ] \
  || fail "the summary's meta-modifiers differ from the lines taking them: $summary"
# The audio manager's state changes, told when asked for and only then: the fight's threat, the
# music it brings and the hall's ambience.
for line in 'threat level 1' 'music state Combat' 'music layer Combat: Combat' 'threat level 0' 'room ambience AT_Hall in room 2 (Hall_Large)'; do
  grep -qF "LogAudioManager: $line" "$log" || fail "the audio manager did not tell \"$line\""
done
! grep -q '^LogAudioManager:' "$workdir/again.log" || fail "the audio manager's lines show without -LogCmds"
run other -seed=5 -frames=600
first_layout="$(grep -m1 '^LevelGen: seed' "$log")"
other_layout="$(grep -m1 '^LevelGen: seed' "$workdir/other.log")"
[ -n "$other_layout" ] && [ "${first_layout##*map hash }" != "${other_layout##*map hash }" ] || fail "seed 5 gave seed 7's layout"
echo "PASS: $summary; $(grep -c '^Run:' "$log") lines"
