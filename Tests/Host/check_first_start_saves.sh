#!/usr/bin/env bash
# A first start with an empty saved-data directory leaves the three parts of "SaveProfile" there
# and exits 0. Usage: check_first_start_saves.sh HOST CONTENTDIR (run from the project directory).
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
saved="$workdir/Saved"
mkdir -p "$saved"
output="$("$host" -contentdir="$contentdir" -saveddir="$saved" -frames=120 "-LogCmds=LogQuillarkStartup Log" 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 0 ] || { echo "exit code $code, expected 0"; exit 1; }
grep -q 'parts read: none; parts created: main, susres, susresvalid' <<< "$output" || { echo "the first start did not create the three parts"; exit 1; }
for part in SaveProfile.sav SaveProfile.susres.sav SaveProfile.susresvalid.sav; do
  [ -s "$saved/SaveGames/$part" ] || { echo "missing or empty: SaveGames/$part"; exit 1; }
done
leftovers="$(find "$saved/SaveGames" -name '*.tmp*')"
[ -z "$leftovers" ] || { echo "temporary files left: $leftovers"; exit 1; }
echo "the three parts were written"
