#!/usr/bin/env bash
# Instructions per call of one function of a benchmark, counted by callgrind: a figure that does
# not depend on what else the machine is doing, to set beside the pinned timings. Only the calls
# inside the function are counted; they are split by caller, so the line of the benchmark's own
# loop gives the timed frame and the set-up's calls (warm-up frames, the world's tick) stay apart.
# The run has QUILLARK_BENCH_FROZEN_CLOCKS=1: under the slow-down a budget the game keeps by the
# wall clock (the enemy tick manager's 5 ms) would run out and cut the counted work short.
# It runs on one core, as the timings do: callgrind counts only the thread that runs FUNCTION,
# and on more cores the engine hands work such as a frame's asynchronous sweeps to the task
# pool's workers, where the count would miss it while the one-core time holds it.
#
# Usage: Scripts/bench_instructions.sh BINARY FILTER FUNCTION [MIN_TIME]
#   e.g. Scripts/bench_instructions.sh build/bench/bin/BulletBenchmarks 'BM_BulletFrameVariable$' 'ABulletManager::Tick(float)'
#   or, for the whole timed frame, '(anonymous namespace)::FBulletRoom::TimedFrame(float, AActor*)'
# FUNCTION is callgrind's name of it, argument types included. MIN_TIME (seconds of the
# benchmark's own clock, default 0.3) sets how many iterations run under the slow-down.
set -euo pipefail

binary="${1:?benchmark binary}"
filter="${2:?benchmark filter}"
function="${3:?function, e.g. 'ABulletManager::Tick(float)'}"
min_time="${4:-0.3}"

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# The first core this shell may use.
core="$(taskset -pc $$ | sed -E 's/.*: *//; s/[-,].*//')"
QUILLARK_BENCH_FROZEN_CLOCKS=1 taskset -c "$core" valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$function" --callgrind-out-file="$out" \
  "$binary" "--benchmark_filter=$filter" "--benchmark_min_time=$min_time" 2>/dev/null | grep -E '^BM_'

# The caller tree prints, for each function, its callers' lines ("<", with a call count) just
# above its own ("*"); blocks are separated by blank lines.
callgrind_annotate --tree=caller --inclusive=yes "$out" 2>/dev/null | awk -v want="$function" '
  function number(text) { gsub(/,/, "", text); return text + 0 }
  /^$/ { n = 0; next }
  { lines[++n] = $0 }
  / \*  / && index($0, ":" want " ") {
    for (i = 1; i < n; ++i) {
      if (match(lines[i], /\(([0-9,]+)x\)/)) {
        calls = number(substr(lines[i], RSTART + 1, RLENGTH - 3))
        split(lines[i], parts, " ")
        caller = lines[i]
        sub(/^.*  < [^:]*:/, "", caller)
        sub(/ \([0-9,]+x\).*$/, "", caller)
        printf "%12.0f instructions per call, %6d calls from %s\n", number(parts[1]) / calls, calls, caller
      }
    }
    exit
  }'
