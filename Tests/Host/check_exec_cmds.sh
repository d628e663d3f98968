#!/usr/bin/env bash
# The host loads both modules by name, runs console commands given on the command line (set, then
# read back, a framework variable and a tweakable-backed one), runs its frames and exits 0. A quoted
# value stays a value (it opens no map of that name), and a set the variable refuses (read only,
# out of range) says so in one line.
# Usage: check_exec_cmds.sh [HOST [CONTENTDIR]]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
output="$("$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" -frames=3 \
  '-ExecCmds=Corvain.ArcadeGlobalMilestoneRequestCount "7"; Corvain.ArcadeGlobalMilestoneRequestCount; zrn.AsyncLoadingTimeLimitDuringBiomeTransition; Dev.PSOLocalToBuildMachineCopyFreq 9; Corvain.BetaBuild -2147483649' 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 0 ] || { echo "exit code $code, expected 0"; exit 1; }
for p in 'Loaded module Nimbrel' 'Loaded module Quillark' 'Opened map FastBoot_Default' \
         '^Corvain.ArcadeGlobalMilestoneRequestCount = "7"' \
         '^zrn.AsyncLoadingTimeLimitDuringBiomeTransition = "5"'; do
  grep -qE -- "$p" <<< "$output" || { echo "missing output: $p"; exit 1; }
done
for p in "^Dev.PSOLocalToBuildMachineCopyFreq: cannot set '9', the variable is read only" \
         "^Corvain.BetaBuild: cannot set '-2147483649', expected an integer from -2147483648 to 2147483647"; do
  [ "$(grep -cE -- "$p" <<< "$output")" -eq 1 ] || { echo "not once: $p"; exit 1; }
done
for p in 'PSOLocalToBuildMachineCopyFreq' 'BetaBuild'; do
  [ "$(grep -c -- "$p" <<< "$output")" -eq 1 ] || { echo "more than one line names $p"; exit 1; }
done
