#!/usr/bin/env bash
# What ./run.sh shows a player of the default run: its "Run:" lines, its frame times and every
# warning. The lines of the run's machinery are off: the fight referee's (hits, tickets, reloads),
# the rooms' streaming and overseers, the auto-pilot's steps, the level's generation and boot
# (the landscape, the forest, the navigation mesh) and the difficulty's figures. Naming one of
# these categories in -LogCmds shows it again, as later entries win ("./run.sh Run
# -LogCmds=\"Arena Log\""). The run's host test keeps every line.
# Usage: quillark_quiet_run [host options...]; fills the array QUILLARK_QUIET_ARGS with the
# options, their -LogCmds merged after the quiet ones.
QUILLARK_QUIET_CATEGORIES=(Arena ArenaTiming Streaming AutoPilot LogDataRoomOverseer LevelGen TreeGenerator MapLandscape
  MapEnvironment LogNavigation LogNetworkList LogPlayerVault LogDifficulty LogCorvainGameMode LogEngine)

quillark_quiet_run() {
  local logcmds="" category arg
  QUILLARK_QUIET_ARGS=()
  for category in "${QUILLARK_QUIET_CATEGORIES[@]}"; do
    logcmds="${logcmds:+$logcmds, }$category Warning"
  done
  for arg in "$@"; do
    case "$arg" in
      -LogCmds=*) logcmds="$logcmds, ${arg#-LogCmds=}" ;;
      *) QUILLARK_QUIET_ARGS+=("$arg") ;;
    esac
  done
  QUILLARK_QUIET_ARGS+=("-LogCmds=$logcmds")
}
