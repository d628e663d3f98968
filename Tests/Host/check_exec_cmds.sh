#!/usr/bin/env bash
# The host loads both modules by name, runs console commands given on the command line (set, then
# read back, a framework variable and a tweakable-backed one), runs its frames and exits 0.
set -uo pipefail
host="$1"; contentdir="$2"
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
output="$("$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" -frames=3 \
  -ExecCmds="Corvain.ArcadeGlobalMilestoneRequestCount 7; Corvain.ArcadeGlobalMilestoneRequestCount; zrn.AsyncLoadingTimeLimitDuringBiomeTransition" 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 0 ] || { echo "exit code $code, expected 0"; exit 1; }
for p in 'Loaded module Nimbrel' 'Loaded module Quillark' \
         '^Corvain.ArcadeGlobalMilestoneRequestCount = "7"' \
         '^zrn.AsyncLoadingTimeLimitDuringBiomeTransition = "5"'; do
  grep -qE -- "$p" <<< "$output" || { echo "missing output: $p"; exit 1; }
done
