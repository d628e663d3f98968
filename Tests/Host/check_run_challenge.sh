#!/usr/bin/env bash
# The daily challenge run (./run.sh Challenge, Scripts/run_challenge.sh): yesterday's challenge
# (the calendar holds today's and the three days before) is started from the test biome, its
# forest is played by the auto-pilot from the challenge's seed, and its score is submitted to the
# fake online services and ranked: "Run: challenge <name> score S, submitted rank 1", then the
# challenge ends with the profile given back and the run's summary closes the log; without the
# services the run warns once, plays offline and keeps its score unsubmitted. A date that is
# no date, or one the calendar does not hold, is refused with one line and the run does not start.
# Usage: check_run_challenge.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../Scripts/run_args.sh"
source "$here/../../Scripts/run_challenge.sh"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "FAIL: $1"; grep -hE "^Run: (Error|Warning|challenge|daily|run ended|seed)|Challenge:|Social: conn" "$workdir"/*.log | head -30; exit 1; }

yesterday="$(date -u -d yesterday +%F)"
timeout 150 bash -c 'source "$1"; source "$2"; quillark_play_challenge "$3" "$4" "$5" -ChallengeDate="$6"' _ \
  "$here/../../Scripts/run_args.sh" "$here/../../Scripts/run_challenge.sh" "$host" "$contentdir" "$workdir/played" "$yesterday" \
  >"$workdir/played.log" 2>&1 || fail "the challenge run exited with $?"
log="$workdir/played.log"
begins="$(grep -E "^Run: daily challenge T1C[0-9]{4} of $yesterday \(tier 1, seed -?[0-9]+, biome AlienForest\) begins$" "$log")"
[ -n "$begins" ] || fail "yesterday's challenge did not begin"
name="$(sed -E 's/^Run: daily challenge (T1C[0-9]+) .*/\1/' <<< "$begins")"
seed="$(sed -E 's/.*seed (-?[0-9]+),.*/\1/' <<< "$begins")"
grep -q 'Opened map Shelter_AlienForest' "$log" || fail "the forest's level did not open"
grep -q "LevelGen: seed $seed," "$log" || fail "the forest was not generated from the challenge's seed $seed"
grep -q '^Run: run ended: every reachable room cleared$' "$log" || fail "the challenge's run did not end by clearing"
score="$(grep -E "^Run: challenge $name score [1-9][0-9]*, submitted rank 1$" "$log")"
[ "$(wc -l <<< "$score")" -eq 1 ] && [ -n "$score" ] || fail "no score submitted and ranked once"
[ "$(sed -n "/^Run: challenge $name score/,\$p" "$log" | grep -c 'Challenge: ended, profile restored')" -eq 1 ] || fail "the challenge did not end once after its score"
[ "$(grep -cE '^Run: seed ' "$log")" -eq 2 ] || fail "the world that starts the challenge told a run of its own"
# The summary is the run's last line; a resume point made as the challenge ends may still be
# written to disk after it.
grep -E '^Run:' "$log" | tail -1 | grep -qE "^Run: seed $seed, biomes 1, rooms cleared ([0-9]+) of \1, " || fail "the log does not end with the challenge run's summary"

# Services that are not there: one warning over both worlds, the challenge played, its score kept.
quillark_run_args "$workdir/offline" -saveddir="$workdir/offline" -steam \
  $(steam_ports) \
  "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:1" -ChallengeDate="$yesterday"
timeout 120 "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$workdir/offline.log" 2>&1 || fail "the offline challenge run exited with $?"
[ "$(grep -c '^Run: Warning: ' "$workdir/offline.log")" -eq 1 ] || fail "not one warning for services that are not there"
grep -qE "^Run: challenge $name score [1-9][0-9]*, not submitted \(offline\)$" "$workdir/offline.log" || fail "the offline challenge's score was not told as kept"

# Dates the calendar does not hold: one line naming the option, status 2, no run.
for date in 2026-02-30 "$(date -u -d '4 days ago' +%F)" "$(date -u -d tomorrow +%F)" 29.12.2026; do
  quillark_run_args "$workdir/refused" -saveddir="$workdir/refused" -ChallengeDate="$date"
  timeout 60 "$host" -contentdir="$contentdir" "${QUILLARK_RUN_ARGS[@]}" >"$workdir/refused.log" 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "-ChallengeDate=$date: status $status, not 2"
  [ "$(grep -cE "^(Run|quillark):" "$workdir/refused.log")" -eq 1 ] && grep -q "^Run: Error: -ChallengeDate=$date: .*; the run does not start$" "$workdir/refused.log" \
    || fail "-ChallengeDate=$date was not refused with one line"
done
echo "PASS: $begins; ${score#Run: }; offline: $(grep '^Run: challenge' "$workdir/offline.log"); four bad dates refused"
