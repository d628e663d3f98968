#!/usr/bin/env bash
# Runs every fuzz target (or the TARGETs named) for SECONDS seconds each, one after another, and
# prints the executions, the rate, the edges covered and the findings of each.
#   cmake --preset fuzz && cmake --build --preset fuzz -j 3 && taskset -c 7 Fuzz/run_all.sh 600 [TARGET ...]
# A target's seeds are Fuzz/<Area>/corpus/<Target>/ when that folder exists, else the files of
# Fuzz/<Area>/corpus/. New inputs go to a scratch corpus, so the checked-in seeds stay as they
# are; findings (crash-, leak-, timeout-, oom- files) are kept in build/fuzz/findings/<Target>/.
# Exits non-zero when any target finds something or cannot run.
set -uo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${1:-60}"
BIN_DIR="${FUZZ_BIN_DIR:-build/fuzz/bin}"
FINDINGS_DIR="build/fuzz/findings"
SCRATCH_DIR="$(mktemp -d)"
trap 'rm -rf "$SCRATCH_DIR"' EXIT

targets=$(sed -n 's/^quillark_fuzz(\([A-Za-z0-9_]*\) .*/\1/p' Fuzz/CMakeLists.txt)
shift || true
if [[ $# -gt 0 ]]; then
	targets="$*"
fi
status=0
printf '%-26s %12s %10s %7s %9s\n' "target" "executions" "exec/s" "edges" "findings"
for target in $targets; do
	binary="$BIN_DIR/$target"
	if [[ ! -x "$binary" ]]; then
		printf '%-26s %12s %10s %7s %9s\n' "$target" "-" "-" "-" "not built"
		status=1
		continue
	fi
	source_file=$(ls Fuzz/*/"$target".cpp 2>/dev/null | head -n 1)
	area=$(dirname "${source_file:-Fuzz/none/x}")
	seeds=()
	if [[ -d "$area/corpus/$target" ]]; then
		seeds=("$area/corpus/$target")
	elif [[ -d "$area/corpus" ]] && find "$area/corpus" -maxdepth 1 -type f | grep -q .; then
		seeds=("$area/corpus")
	fi
	work="$SCRATCH_DIR/$target"
	findings="$FINDINGS_DIR/$target"
	mkdir -p "$work" "$findings"
	log="$SCRATCH_DIR/$target.log"
	touch "$log.start"
	"$binary" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
		-artifact_prefix="$findings/" "$work" "${seeds[@]}" > "$log" 2>&1
	rc=$?
	executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
	rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
	edges=$(sed -n 's/.* cov: \([0-9]*\) .*/\1/p' "$log" | tail -n 1)
	found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -newer "$log.start" 2>/dev/null | wc -l)
	if [[ $rc -ne 0 && $found -eq 0 ]]; then
		found="rc=$rc"
	fi
	printf '%-26s %12s %10s %7s %9s\n' "$target" "${executions:-?}" "${rate:-?}" "${edges:-?}" "$found"
	if [[ $rc -ne 0 || "$found" != "0" ]]; then
		status=1
		tail -n 20 "$log" | sed "s/^/  $target: /"
	fi
done
exit $status
