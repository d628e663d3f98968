#!/usr/bin/env bash
# A run that ends in the player's death starts again: the default run with one point of health
# (-PlayerHealth=1) and two runs (-Runs=2) dies in its first combat room, tells the game over, the
# restart and the second run, which the level opened again plays on its own seed and ends the same
# way; each run ends with its own summary and pictures (its map and HUD shots kept beside the
# first run's), the process exits 0. Bad values of the
# run's options are refused with one line naming the option, and no run starts.
# Usage: check_run_restart.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
workdir="$(mktemp -d)"
log="$workdir/restart.log"
fail() { echo "FAIL: $1"; grep -E '^Run:' "$log" | grep -vE ' state |hit by|collected|dropped' | tail -30; exit 1; }
trap 'keep_logs_on_failure "$workdir"' EXIT

quillark_run_args "$workdir" -saveddir="$workdir" -PlayerHealth=1 -Runs=2 "-LogCmds=RunShots Log"
"$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1 || fail "the runs exited with $?"
grep -q '^Run: Player_0 joined with health 1$' "$log" || fail "the player did not join with the health asked"
[ "$(grep -cE '^Run: Player_0 died in room [0-9]+ \(.+\), game over$' "$log")" -eq 2 ] || fail "not two game overs, each naming the room of the death"
[ "$(grep -c '^Run: restarting in AlienForest$' "$log")" -eq 1 ] || fail "not one restart, in the test biome"
[ "$(grep -cE '^Run: run [0-9]+ started' "$log")" -eq 1 ] && grep -qE '^Run: run 2 started, seed [0-9]+$' "$log" || fail "the second run did not start"
summaries="$(grep -E '^Run: seed [0-9-]+, biomes 1, rooms cleared [0-9]+ of [0-9]+, enemies killed [0-9]+, pickups [0-9]+, meta-modifiers [0-9]+, player deaths 1, [0-9.]+ s$' "$log")"
[ "$(wc -l <<< "$summaries")" -eq 2 ] || fail "not two summaries of one biome and one death each"
# In order: the first run's game over, restart and summary, then the second run, whose summary ends the log.
order="$(grep -nE '^Run: (Player_0 died in room .*, game over|restarting in |seed [0-9-]+, biomes |run 2 started)' "$log" | sed -E 's/^[0-9]+:Run: (Player_0 died|restarting|seed|run 2).*/\1/' | tr '\n' ' ')"
[ "$order" = "Player_0 died restarting seed run 2 Player_0 died seed " ] || fail "the runs' lines came in the order: $order"
[ "$(tail -1 "$log")" = "$(tail -1 <<< "$summaries")" ] || fail "the second run's summary is not the log's last line"
# The second run's seed is the one its summary gives.
seed2="$(sed -nE 's/^Run: run 2 started, seed ([0-9]+)$/\1/p' "$log")"
[[ "$(tail -1 <<< "$summaries")" == "Run: seed $seed2, "* ]] || fail "the second run's summary is not of seed $seed2"
for svg in Run.svg Run_2.svg; do
  xmllint --noout "$workdir/Run/$svg" || fail "no well-formed picture $svg"
done
[ "$(xmllint --xpath "count(//*[local-name()='path'][@class='death'])" "$workdir/Run/Run.svg")" = "1" ] || fail "the first run's picture does not mark its death"
# Each run keeps its own HUD pictures: the second's, taken at the same frames of a level played
# again, lie beside the first's (HUD_<frame>_2.svg) instead of over them.
told="$(grep -c '^RunShots: HUD shot ' "$log")"
[ "$told" -ge 4 ] && [ "$(ls "$workdir/Run/"HUD_*.svg | wc -l)" -eq "$told" ] || fail "$told HUD shots told, $(ls "$workdir/Run/"HUD_*.svg 2>/dev/null | wc -l) kept"
ls "$workdir/Run/"HUD_*_2.svg >/dev/null 2>&1 || fail "the second run's HUD shots are not named for it"

# option=value | what the refusal asks for
bad=(
  '-Runs=0|give a whole number from 1 to 100'
  '-Runs=abc|give a whole number from 1 to 100'
  '-RunBiomes=-1|give a whole number from 1 to 2'
  '-RunBiomes=3|give a whole number from 1 to 2'
  '-PlayerHealth=nan|give a number of health above 0'
  '-PlayerHealth=-5|give a number of health above 0'
  '-RunFindSession=0|give a whole number from 1 to 600'
  '-RunFindSession=2m|give a whole number from 1 to 600'
  '-ClientHealth=0|give a number of health above 0'
  '-ClientHealth=inf|give a number of health above 0'
)
for case in "${bad[@]}"; do
  option="${case%%|*}"; want="${case#*|}"
  quillark_run_args "$workdir/bad" -saveddir="$workdir/bad" "$option" -frames=600
  "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$log" 2>&1; rc=$?
  [ "$rc" -eq 2 ] || fail "$option: the host exited with $rc, not 2"
  lines="$(grep '^Run:' "$log")"
  [ "$(wc -l <<< "$lines")" -eq 1 ] && [[ "$lines" == "Run: Error: $option refused: $want"*"; the run does not start" ]] || fail "$option: not one refusal naming it: $lines"
done
echo "PASS: $(tr '\n' ';' <<< "$summaries") ${#bad[@]} bad options refused"
