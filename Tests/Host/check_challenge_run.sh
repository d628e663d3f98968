#!/usr/bin/env bash
# A daily challenge played in the host against the fake online services: the day's six challenges
# are listed, tier 1's starts behind the fade and opens the forest's level generated from the
# challenge's seed, and quitting aborts the run with the profile restored. A host killed in the
# middle of a run leaves the save game as it was when the run began: nothing is written while it
# is transient.
# Usage: check_challenge_run.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
here="$(cd "$(dirname "$0")" && pwd)"

deadline=$((SECONDS + 170))
services_pid=""
trap 'kill -TERM $services_pid 2>/dev/null; cleanup' EXIT
fail() { echo "FAIL: $1"; for log in services quit killed; do [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Challenge|Social:|LevelGen: seed|Error" "$workdir/$log.log" | head -30; }; done; exit 1; }

python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 160 >"$workdir/services.log" 2>&1 &
services_pid=$!
while [ ! -s "$workdir/port" ] && [ "$SECONDS" -lt "$deadline" ]; do poll_pause 0.1; done
services_port="$(cat "$workdir/port" 2>/dev/null)"
[ -n "$services_port" ] || fail "the fake services did not start"

run_host() {
  local log="$1" frames="$2"
  : >"$workdir/$log.log"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -frames="$frames" -steam $(steam_ports) -saveddir="$workdir/${log}Saved" \
    "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" \
    "-ExecCmds=Quillark.Social.Connect; Quillark.Challenge.List; Quillark.Challenge.Start 1" >"$workdir/$log.log" 2>&1 &
  server_pid=$!
}

# 1. The whole road, quitting after 1800 frames.
run_host quit 1800
wait "$server_pid"; status=$?; server_pid=""
[ "$status" -eq 0 ] || fail "the host failed ($status)"
log="$workdir/quit.log"
grep -q 'Social: connected' "$log" || fail "the host did not sign in to the fake services"
[ "$(grep -cE 'Challenge: T[1-6]C[0-9]{4} tier [1-6] ' "$log")" -eq 6 ] || fail "not six challenges listed"
started="$(grep -oE 'Challenge: started T1C[0-9]{4}, seed -?[0-9]+, biome [A-Za-z_]+' "$log" | head -1)"
[ -n "$started" ] || fail "the challenge did not start"
seed="$(echo "$started" | sed -E 's/.*seed (-?[0-9]+),.*/\1/')"
grep -q 'Opened map Shelter_AlienForest' "$log" || fail "the forest's level did not open"
grep -q "LevelGen: seed $seed," "$log" || fail "the challenge biome was not generated from the seed $seed"
[ "$(grep -c 'Challenge: aborted, profile restored' "$log")" -eq 1 ] || fail "quitting did not abort the run once"
tail -n 3 "$log" | grep -q 'Challenge: aborted, profile restored' || fail "the abort was not the quit's"

# 2. Killed in the middle of a run: the save game is the one written as the run began.
run_host killed 100000
wait_for_line "$workdir/killed.log" 'Challenge: started' "$server_pid" || fail "the second run did not start"
wait_for_line "$workdir/killed.log" 'LevelGen: seed' "$server_pid" || fail "the second run's biome did not boot"
save="$workdir/killedSaved/SaveGames/SaveProfile.sav"
[ -s "$save" ] || fail "no save game before the run"
before="$(sha1sum "$save" | cut -d' ' -f1)"
sleep 4
kill -KILL "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""
[ "$(sha1sum "$save" | cut -d' ' -f1)" = "$before" ] || fail "the save game was written during the run"
ls "$workdir/killedSaved/SaveGames" | grep -qv '\.sav$' && fail "a half-written save part was left"

grep -hE 'Challenge: (T1C|started|aborted)' "$log"
echo "PASS: six challenges listed, tier 1 started from its seed in the forest, aborted with the profile restored on quitting; a killed run wrote no save"
