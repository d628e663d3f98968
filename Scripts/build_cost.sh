#!/usr/bin/env bash
# What a clean build costs: configures and builds the default preset from nothing in its own
# build folder without a compiler cache, then prints CPU seconds (user + sys of every process the
# build ran), wall seconds, source lines, CPU seconds per 1,000 lines and the 20 most expensive
# translation units from .ninja_log. CPU seconds are the figure to compare: wall time depends on
# whatever else the machine is doing.
#
# Usage: Scripts/build_cost.sh [-j N] [build folder] (default: -j 4, build/cost)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=4
if [ "${1:-}" = "-j" ]; then
  jobs="$2"
  shift 2
fi
build_dir="${1:-build/cost}"

# A cached compile costs nothing and would hide what the code costs.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
rm -rf "$build_dir"

times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
start=$(date +%s.%N)
# The preset's own options, only the folder changes; the launcher is cleared in case the preset
# cache would otherwise pick it up from the environment.
mkdir -p "$build_dir"
build_log="$build_dir/build_cost.log"
if ! /usr/bin/time -f '%U %S' -o "$times_file" bash -c '
  cmake --preset default -B "$1" -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= &&
  cmake --build "$1" -j "$2"' _ "$build_dir" "$jobs" >"$build_log" 2>&1; then
  echo "The build failed; its output is in $build_log:" >&2
  tail -20 "$build_log" >&2
  exit 1
fi
end=$(date +%s.%N)

read -r user sys <"$times_file"
# The code the build compiles: our sources and headers, tests and benchmarks included.
lines=$(find Source Tests Benchmarks -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs cat | wc -l)

awk -v u="$user" -v s="$sys" -v start="$start" -v end="$end" -v lines="$lines" -v j="$jobs" 'BEGIN {
  cpu = u + s
  printf "cores:            %d (build ran -j %d)\n", '"$(nproc)"', j
  printf "CPU seconds:      %.1f (user %.1f + sys %.1f)\n", cpu, u, s
  printf "wall seconds:     %.1f\n", end - start
  printf "source lines:     %d\n", lines
  printf "CPU s / 1k lines: %.2f\n", cpu / (lines / 1000)
}'

echo "20 most expensive steps (wall ms of each, from .ninja_log):"
# .ninja_log: start ms, end ms, mtime, output, hash; a step rebuilt later appears again, keep the last.
awk -F'\t' 'NR > 1 { cost[$4] = $2 - $1 } END { for (o in cost) printf "%8d  %s\n", cost[o], o }' \
  "$build_dir/.ninja_log" | sort -rn | head -20
