#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the headless host on the default content.
# With no arguments, or "Run" followed by host options (e.g. ./run.sh Run -seed=5), it plays the
# default run: the test biome played by the player's auto-pilot until every reachable room is
# cleared (Scripts/run_args.sh), telling its "Run:" lines and warnings (Scripts/run_quiet.sh).
# "Challenge -ChallengeDate=YYYY-MM-DD" plays that day's daily challenge the same way, on local
# fake online services (Scripts/run_challenge.sh). Anything else passes through to the host, e.g.
# ./run.sh -frames=120 -saveddir=/tmp/saved or ./run.sh Arena -seed=1 ...
set -euo pipefail
cd "$(dirname "$0")"
source Scripts/setup.sh
source Scripts/run_args.sh
source Scripts/run_quiet.sh
quillark_install_packages
quillark_build default
host=(build/default/bin/quillark -contentdir="$PWD/Content")
if [ "${1:-}" = "Challenge" ]; then
  shift
  source Scripts/run_challenge.sh
  quillark_play_challenge build/default/bin/quillark "$PWD/Content" "$PWD/Saved" "$@"
  exit $?
fi
if [ $# -gt 0 ] && [ "$1" != "Run" ]; then
  exec "${host[@]}" "$@"
fi
[ $# -gt 0 ] && shift
quillark_quiet_run "$@"
quillark_run_args "$PWD/Saved" "${QUILLARK_QUIET_ARGS[@]}"
exec "${host[@]}" "${QUILLARK_RUN_ARGS[@]}"
