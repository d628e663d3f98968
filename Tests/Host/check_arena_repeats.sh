#!/usr/bin/env bash
# The arena played twice with the same map, input script and seed logs the same fight: every
# "Arena:" line (enemies, hits, kills, the state hashes, the summary) alike, and each run exits 0.
# Usage: check_arena_repeats.sh HOST CONTENTDIR host-args...
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; shift 2
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
for run in 1 2; do
  "$host" -contentdir="$contentdir" -saveddir="$workdir/Saved$run" "$@" >"$workdir/run$run.log" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { cat "$workdir/run$run.log"; echo "run $run exited with $code"; exit 1; }
  grep '^Arena:' "$workdir/run$run.log" >"$workdir/arena$run.txt"
done
grep -q '^Arena: frame [0-9]* state [0-9a-f]\{16\}$' "$workdir/arena1.txt" || { cat "$workdir/run1.log"; echo "no state hash"; exit 1; }
grep -q '^Arena: [0-9]* of [0-9]* enemies killed in ' "$workdir/arena1.txt" || { cat "$workdir/run1.log"; echo "no summary"; exit 1; }
if ! diff "$workdir/arena1.txt" "$workdir/arena2.txt"; then
  echo "the two runs differ"
  exit 1
fi
cat "$workdir/arena1.txt"
echo "two runs alike: $(wc -l < "$workdir/arena1.txt") lines"
