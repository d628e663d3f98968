#!/usr/bin/env bash
# The README's commands do what it says: each command of the table below is in README.md as
# written (line breaks aside), as is the line it quotes from the command's output; the command,
# run as ./run.sh would run it (without building), ends by itself with status 0 and prints that
# line. A README edit that changes a command or a quote without the game doing so fails here.
# Usage: check_readme.sh [HOST [CONTENTDIR]]   (defaults: build/default/bin/quillark, Content)
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$root/Scripts/run_args.sh"
source "$root/Scripts/run_quiet.sh"
workdir="$(mktemp -d)"
failed=0
trap 'keep_logs_on_failure "$workdir"' EXIT

# The README as one line, its runs of white space one space each.
readme="$(tr '\n' ' ' <"$root/README.md" | tr -s ' ')"
in_readme() { grep -qF -- "$1" <<<"$readme"; }

# command (as the README writes it) | a line of its output the README quotes (a part of it where
# the line names this machine's folders or times)
cases=(
  './run.sh|Run: seed 2, biomes 2, rooms cleared 5 of 5, enemies killed 15, pickups 36, meta-modifiers 5, player deaths 0, 91.15 s'
  './run.sh Run "-LogCmds=LogDifficulty Log"|LogDifficulty: Health(BP_RoomBrute_C_1): InH=120.00 InMaxH=120.00 ModMaxH=120.00 Mult=1.50 OutH=180.00 OutMaxH=180.00'
  './run.sh|Run: Player_0 took Iron Heart (max health +25)'
  './run.sh|Run: Player_0 took Mending Moss (health regen below half)'
  './run.sh|Run: AlienForest cleared, making for its exit in room 0 (Start_Pod)'
  './run.sh Run -seed=5|Run: room 11 (Junction_Small): a portal (Elite) released BP_RoomBrute_C_4, elite'
  './run.sh Run -PlayerHealth=1 -Runs=2|Run: run 2 started, seed 4'
  './run.sh Arena -InputScript=Content/InputScripts/ArenaSolo.txt -frames=3600 -seed=1|Arena: 8 of 8 enemies killed in'
  './run.sh ArenaFight -frames=3600 -seed=1|Arena: Brute_1 materialized (elite)'
  './run.sh HazardRoom -InputScript=Content/InputScripts/HazardRoom.txt -frames=1200|0 of 0 enemies killed in 20.00 s, shots fired 0, hits 0, player health 70, hits taken 6'
  './run.sh Shelter_TestBiome -seed=7 -frames=900 "-ExecCmds=Quillark.Player.OutOfBounds 800"|OutOfBounds: band 0 at 800 units'
  './run.sh Shelter_TestBiome -seed=7 -frames=600 -ExecCmds=Quillark.Rooms.Dump|Rooms: Room 2 '"'"'Hall_Large'"'"' Shown ready=1'
  './run.sh VaultTest -InputScript=Content/InputScripts/VaultTest.txt -frames=600|Player vaulted 120 (warp 1.5 m)'
  './run.sh FlyTest -frames=240|FlyTest: Flyer_1 at height 242 in band [200, 1000]'
  './run.sh CinematicTest -frames=400|Cinematic: CA_Test event Beat at 1.50 s'
  './run.sh -frames=60 -ExecCmds="EnableCheats; ToggleDebugCamera"|Debug camera active at (0, 0, 164) in place of CorvainPlayerController_0'
  './run.sh Arena -frames=120 -ExecCmds="EnableCheats; ModifyMoney 50; SpawnLoot 1 0"|ModifyMoney: money 0 -> 50'
  './run.sh -frames=420 -ExecCmds="EnableCheats; SaySequence Arena_Intro"|Say: channel 1 begin Arena_Intro.Entry000'
  './run.sh Arena -frames=60 -ShotFrames=30|HighresScreenshot00000.svg (1920x1080, '
  './run.sh -frames=1 "-ExecCmds=LevelGen.GridGen Seed=7 Settings=(room_weight_min=0.2,room_weight_pow=2,big_room_count=16,big_room_placement_size=12,random_shaped_room_percent=0.5,remove_doors_percent=0.25,map_room_border_size=2,total_start_end_times=3)"|GridGen: 90 floors, 65 walls along X, 77 walls along Y, hash 4ca5be1b'
  './run.sh WaveGen_Test -frames=2 "-ExecCmds=WaveGen.Call WaveGenLevel B_GenerateAll"|WaveGen: 50 patterns, wave complete, 56 blocks'
  './run.sh -frames=5 "-ExecCmds=ImGui.Enable 1"|ImGui frames on (1280x720, no renderer)'
  './run.sh -help|./run.sh Run -seed=5'
)

# A command quoted for several lines runs once; each of its quotes is looked for in that run's log.
declare -A ran_log ran_status
index=0
for entry in "${cases[@]}"; do
  index=$((index + 1))
  command="${entry%%|*}"
  quote="${entry#*|}"
  in_readme "\`$command\`" || { echo "FAIL: the README no longer has \`$command\`"; failed=1; continue; }
  in_readme "$quote" || { echo "FAIL: the README no longer quotes \"$quote\""; failed=1; continue; }
  if [ -n "${ran_log[$command]:-}" ]; then
    log="${ran_log[$command]}"; status="${ran_status[$command]}"
    [ "$status" -eq 0 ] || continue
    grep -qF -- "$quote" "$log" || { echo "FAIL: \`$command\` did not print \"$quote\" (log $log)"; failed=1; continue; }
    echo "ok: \`$command\`"
    continue
  fi
  # The arguments as the shell would split them, then run.sh's choice: the default run, or the
  # arguments passed through to the host.
  eval "set -- ${command#./run.sh}"
  saved="$workdir/saved$index"
  if [ $# -eq 0 ] || [ "$1" = "Run" ]; then
    [ $# -gt 0 ] && shift
    quillark_quiet_run "$@"
    quillark_run_args "$saved" -saveddir="$saved" "${QUILLARK_QUIET_ARGS[@]}"
    args=("${QUILLARK_RUN_ARGS[@]}")
  else
    args=(-saveddir="$saved" "$@")
  fi
  log="$workdir/case$index.log"
  (cd "$root" && timeout 300 "$host" -contentdir="$contentdir" "${args[@]}") >"$log" 2>&1
  status=$?
  ran_log[$command]="$log"; ran_status[$command]="$status"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: \`$command\` exited with $status (log $log)"; failed=1; continue
  fi
  grep -qF -- "$quote" "$log" || { echo "FAIL: \`$command\` did not print \"$quote\" (log $log)"; failed=1; continue; }
  echo "ok: \`$command\`"
done
[ "$failed" -eq 0 ] || exit 1
echo "PASS: ${#cases[@]} README commands"
