#!/usr/bin/env bash
# The default run's host arguments, shared by run.sh and the run's host test: the test biome
# with the player's auto-pilot switched on for this run only (the game mode allows cheats once
# asked), quitting once the run ends, its picture written under <saved>/Run/. The caller's own
# console commands run after the auto-pilot's; its -seed, -frames, -RunMap or -PlayerHealth replace
# the defaults (seed 7: the stored layout with two combat halls; 250 health, enough for the fights
# of both biomes the run plays, the test biome and then the Swamp); anything else passes through
# (-RunBiomes=1 ends the run after the test biome, -Runs=N plays N runs). The run ends with its
# frame times summed up (-FrameStats) and then its summary, the log's last line.
# Usage: quillark_run_args SAVEDDIR [host options...]; fills the array QUILLARK_RUN_ARGS.
quillark_run_args() {
  local saved="$1"; shift
  local execs="EnableCheats; StartPlayerAI 1" seed="-seed=7" frames="-frames=18000" runmap="-RunMap=$saved/Run/Run.svg" health="-PlayerHealth=250"
  local rest=() arg
  for arg in "$@"; do
    case "$arg" in
      -ExecCmds=*) execs="$execs; ${arg#-ExecCmds=}" ;;
      -seed=*) seed="$arg" ;;
      -frames=*) frames="$arg" ;;
      -RunMap=*) runmap="$arg" ;;
      -PlayerHealth=*) health="$arg" ;;
      -saveddir=*) runmap="-RunMap=${arg#-saveddir=}/Run/Run.svg"; rest+=("$arg") ;;
      *) rest+=("$arg") ;;
    esac
  done
  QUILLARK_RUN_ARGS=(Shelter_TestBiome "-ExecCmds=$execs" "$seed" "$frames" "$runmap" "$health" -ExitWhenRunEnds -FrameStats "${rest[@]}")
}
