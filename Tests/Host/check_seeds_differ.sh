#!/usr/bin/env bash
# Two host runs on the default map draw two different level-generation seeds, and "-FIXEDSEED"
# makes two runs draw the same one. Usage: check_seeds_differ.sh HOST CONTENTDIR (run from the
# project directory).
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
seed_of_run() {
  local output
  output="$("$host" -contentdir="$contentdir" -saveddir="$workdir/Saved$1" -frames=300 "${@:2}" 2>&1)" || { echo "$output" >&2; return 1; }
  grep -oE 'level-generation seed -?[0-9]+' <<< "$output" | head -n1 | grep -oE -- '-?[0-9]+$'
}
first="$(seed_of_run 1)" && second="$(seed_of_run 2)" || exit 1
echo "seeds: $first $second"
[ -n "$first" ] && [ -n "$second" ] || { echo "a run logged no seed"; exit 1; }
[ "$first" != "$second" ] || { echo "two runs drew the same seed $first"; exit 1; }
fixed1="$(seed_of_run 3 -FIXEDSEED)" && fixed2="$(seed_of_run 4 -FIXEDSEED)" || exit 1
echo "fixed seeds: $fixed1 $fixed2"
[ "$fixed1" = "$fixed2" ] || { echo "-FIXEDSEED runs drew different seeds"; exit 1; }
