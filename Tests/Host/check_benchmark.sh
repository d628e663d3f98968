#!/usr/bin/env bash
# The benchmark as a host mode: -Benchmark opens the benchmark level, whose sequence (15 s, three
# zones) plays while the manager samples every 0.4 s; the host prints the figures and the score,
# writes the CSV report under the saved folder's BenchmarkResults/ and quits by itself.
# Usage: check_benchmark.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/benchmark.log"
fail() { echo "FAIL: $1"; grep -E '^(Benchmark|LogEngine):|Error' "$log"; exit 1; }

timeout 300 "$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" -Benchmark >"$log" 2>&1 || fail "the benchmark exited with $?"
grep -q 'Error' "$log" && fail "the benchmark logged an error"
grep -qE '^Benchmark: 3 zones, [0-9]+ samples, average FPS [0-9.]+, CPU [0-9.]+ %, GPU [0-9.]+ %$' "$log" || fail "no figures line"
samples="$(sed -nE 's/^Benchmark: 3 zones, ([0-9]+) samples.*/\1/p' "$log")"
# 15 s of sequence sampled every 0.4 s.
[ "$samples" -ge 36 ] && [ "$samples" -le 38 ] || fail "$samples samples for a 15 s sequence"
grep -qE '^Benchmark: score [0-9]+$' "$log" || fail "no score line"
report="$(sed -n 's/^Benchmark: results written to //p' "$log")"
case "$report" in "$workdir/Saved/BenchmarkResults/BenchmarkResult "*.csv) ;; *) fail "the report went to '$report'" ;; esac
[ -f "$report" ] || fail "no report at $report"
[ "$(head -1 "$report")" = "FPS,GPU,CPU" ] || fail "the report does not start with its header"
[ "$(grep -cE '^[0-9]+,[0-9]+,[0-9]+$' "$report")" -eq "$samples" ] || fail "the report does not hold one line per sample"
echo "PASS: $samples samples, $(grep -oE 'score [0-9]+' "$log")"
