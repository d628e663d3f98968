#!/usr/bin/env bash
# The default run's host arguments, shared by run.sh and the run's host test: the test biome
# with the player's auto-pilot switched on for this run only (the game mode allows cheats once
# asked), quitting once the run ends, its picture written under <saved>/Run/. The caller's own
# console commands run after the auto-pilot's; its -seed, -frames or -RunMap replace the
# defaults (seed 7: the stored layout with two combat halls); anything else passes through. The
# run's summary is the last line of its log (-FrameStats adds the frame times' line after it).
# Usage: quillark_run_args SAVEDDIR [host options...]; fills the array QUILLARK_RUN_ARGS.
quillark_run_args() {
  local saved="$1"; shift
  local execs="EnableCheats; StartPlayerAI 1" seed="-seed=7" frames="-frames=18000" runmap="-RunMap=$saved/Run/Run.svg"
  local rest=() arg
  for arg in "$@"; do
    case "$arg" in
      -ExecCmds=*) execs="$execs; ${arg#-ExecCmds=}" ;;
      -seed=*) seed="$arg" ;;
      -frames=*) frames="$arg" ;;
      -RunMap=*) runmap="$arg" ;;
      -saveddir=*) runmap="-RunMap=${arg#-saveddir=}/Run/Run.svg"; rest+=("$arg") ;;
      *) rest+=("$arg") ;;
    esac
  done
  QUILLARK_RUN_ARGS=(Shelter_TestBiome "-ExecCmds=$execs" "$seed" "$frames" "$runmap" -ExitWhenRunEnds "${rest[@]}")
}
