#!/usr/bin/env bash
# The layout report on a copy of the shipped biomes and layout cache: the test biome's table row
# is listed, the shipped layouts sit in folders named after no biome (so unmatched), the run
# exits 0; with no biome configs at all there is no report and the run exits 1.
# Usage: check_biolayout_report.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -E 'BiolayoutReport|Error' "$workdir"/*.log; exit 1; }

mkdir -p "$workdir/Content"
cp -r "$contentdir/Biomes" "$contentdir/LevelGen" "$workdir/Content/"
"$host" -run=BiolayoutReport -contentdir="$workdir/Content" -saveddir="$workdir/Saved" >"$workdir/report.log" 2>&1 \
  || fail "the report exited with $?"
report="$workdir/Content/Maps/Generators/OfflineLevelGen/BiolayoutReport.csv"
[ -f "$workdir/Content/Maps/Generators/OfflineLevelGen/BiolayoutReport.asset" ] || fail "no report asset"
grep -qE '^"1","DT_TestBiomeLevelGen","TestBiome","0","1",' "$report" || fail "the test biome's row is not listed"
# The test biome's four and the Swamp's four.
grep -qE '^"2","Unmatched Layouts","None","8",.*Default__RadudRecipeLevelGenActor/0/.*Default__RadudRecipeLevelGenActor/000000000000/' "$report" \
  || fail "the shipped layouts are not listed as unmatched"

mkdir -p "$workdir/Empty"
"$host" -run=BiolayoutReport -contentdir="$workdir/Empty" -saveddir="$workdir/Saved" >"$workdir/empty.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a content folder without biome configs exited with $status"
echo "PASS: $(grep -E '^LevelGen: BiolayoutReport' "$workdir/report.log")"
