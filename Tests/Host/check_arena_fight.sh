#!/usr/bin/env bash
# The arena where the enemies fight back, played twice with the same map, input script and seed:
# every "Arena:" line alike, every enemy names its target, a grunt opens fire, a player is hit at
# least once by an enemy's bullet, each brute's volley follows its warning and the summary counts
# the hits taken, and a flyer dives through its attack phases in order and claws the player. The fight replays alike only while the enemy tick manager puts no
# update off past its time cap, a wall-clock budget: a pair of runs where it did (each run says
# how often) proves nothing and is played again, up to five times. A machine too loaded for any
# clean pair skips the check (exit 77) saying so, rather than failing on hashes that differ.
# With --tickets (a run where the player stands), the tickets are checked too: Melee tickets are
# taken and released, never more than two held against Player_0 at once, and each touch on the
# player by a brute comes from one that holds a Melee ticket or gave it back at most one state line
# (a second) before (a grunt without a ticket side-steps round the player and may bump it); never more than two Ranged tickets are held at once, and a grunt opens fire only
# holding one (its ticket line comes in the frame of its first shot's line, before the next state
# line).
# Usage: check_arena_fight.sh [--tickets] HOST CONTENTDIR host-args...
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
tickets=0
if [ "${1:-}" = "--tickets" ]; then tickets=1; shift; fi
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; shift 2
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
clean='^ArenaTiming: enemy updates deferred by the tick manager'"'"'s time cap: 0$'
play_pair() {
  for run in 1 2; do
    rm -rf "$workdir/Saved$run"
    "$host" -contentdir="$contentdir" -saveddir="$workdir/Saved$run" "$@" >"$workdir/run$run.log" 2>&1
    code=$?
    [ "$code" -eq 0 ] || { cat "$workdir/run$run.log"; echo "run $run exited with $code"; exit 1; }
    grep '^Arena:' "$workdir/run$run.log" >"$workdir/arena$run.txt"
  done
}
fail() { cat "$workdir/arena1.txt"; echo "$1"; exit 1; }
for attempt in 1 2 3 4 5; do
  play_pair "$@"
  if grep -q "$clean" "$workdir/run1.log" && grep -q "$clean" "$workdir/run2.log"; then
    break
  fi
  if [ "$attempt" -eq 5 ]; then
    grep -h '^ArenaTiming:' "$workdir/run1.log" "$workdir/run2.log"
    echo "skipped: every pair of runs had enemy updates put off by the time cap; this machine is too loaded for the fight to replay alike"
    exit 77
  fi
done
diff "$workdir/arena1.txt" "$workdir/arena2.txt" || fail "the two runs differ"
out="$(cat "$workdir/arena1.txt")"
enemies=$(grep -c '^Arena: enemy [0-9]* .* added' <<<"$out")
targets=$(grep -c '^Arena: [A-Za-z_0-9]* targets Player_0$' <<<"$out")
[ "$enemies" -gt 0 ] && [ "$targets" -eq "$enemies" ] || fail "$targets of $enemies enemies named a target"
grep -q '^Arena: frame [0-9]* state [0-9a-f]\{16\}$' <<<"$out" || fail "no state hash"
grep -q '^Arena: Grunt_[0-9]* starts firing ArenaGruntGun$' <<<"$out" || fail "no grunt fires its gun"
grep -q '^Arena: Player_0 hit by Grunt_[0-9]* for [0-9]* (shot [0-9]*), health [0-9]*$' <<<"$out" || fail "no grunt's bullet hit a player"
grep -q '^Arena: [0-9]* of [0-9]* enemies killed in .*, hits taken [1-9][0-9]*$' <<<"$out" || fail "the summary counts no hits taken"
grep -q '^Arena: Player_0 hit by Flyer_[0-9]* for 10, health [0-9]*$' <<<"$out" || fail "no flyer's dive clawed the player"
if [ "$tickets" -eq 1 ]; then
  grep -q '^Arena: ticket Melee Active for [A-Za-z_0-9]* against Player_0$' <<<"$out" || fail "no Melee ticket taken"
  grep -q '^Arena: ticket Melee released for [A-Za-z_0-9]* against Player_0$' <<<"$out" || fail "no Melee ticket released"
  grep -q '^Arena: ticket Ranged Active for Grunt_[0-9]* against Player_0$' <<<"$out" || fail "no Ranged ticket taken"
  verdict=$(awk '
    /^Arena: Grunt_[0-9]* starts firing / { if (!ranged[$2]) opened[$2] = 1; next }
    /^Arena: ticket Ranged Active for .* against Player_0$/ {
      delete opened[$6]
      ranged[$6] = 1; if (++rangedCount > 2) { print "three Ranged tickets held at once"; bad = 1; exit } next
    }
    /^Arena: ticket Ranged released for .* against Player_0$/ { if (ranged[$6]) --rangedCount; ranged[$6] = 0; next }
    /^Arena: frame [0-9]* state / { for (who in opened) { print who " opened fire without taking a Ranged ticket"; bad = 1; exit } }
    /^Arena: ticket Melee Active for .* against Player_0$/ { held[$6] = 1; if (++count > 2) { print "three Melee tickets held at once"; bad = 1; exit } next }
    /^Arena: ticket Melee released for .* against Player_0$/ { if (held[$6]) --count; held[$6] = 0; since[$6] = 0; next }
    /^Arena: frame [0-9]* state / { for (who in since) ++since[who]; next }
    /^Arena: Player_0 hit by [A-Za-z_0-9]* for [0-9]*, health/ {
      ++touches
      if ($5 ~ /^Brute_/ && !held[$5] && !($5 in since && since[$5] <= 1)) { print $5 " touched the player without a Melee ticket"; bad = 1; exit }
    }
    END { if (!bad && touches == 0) print "no enemy touched the player" }' <<<"$out")
  [ -z "$verdict" ] || fail "$verdict"
fi
# Each brute's volley comes through its montage: the threat window's warning (0.6 s and a tenth)
# before the fire window that fires its gun.
verdict=$(awk '
  /^Arena: Brute_[0-9]* threat 0\.7 s$/ { warned[$2] = 1; next }
  /^Arena: Brute_[0-9]* volley \(ArenaBruteGun\)$/ { if (!warned[$2]) { print $2 " fired its volley unannounced"; exit } warned[$2] = 0; ++volleys }
  END { if (volleys == 0) print "no brute fired its volley" }' <<<"$out")
[ -z "$verdict" ] || fail "$verdict"
# A flyer's dive runs through its phases in order: the charge (Preparing), the dive (Attacking),
# its end (NotAttacking), each dive whole before the next begins.
if grep -q '^Arena: enemy [0-9]* Flyer_[0-9]* added' <<<"$out"; then
  verdict=$(awk '
    /^Arena: Flyer_[0-9]* attack phase / {
      who = $2; phase = $5
      want = (last[who] == "Preparing") ? "Attacking" : (last[who] == "Attacking") ? "NotAttacking" : "Preparing"
      if (phase != want) { print who " went to " phase " after " (last[who] == "" ? "nothing" : last[who]); exit }
      last[who] = phase; if (phase == "NotAttacking") ++dives
    }
    END { if (dives == 0) print "no flyer finished a dive" }' <<<"$out")
  [ -z "$verdict" ] || fail "$verdict"
fi
echo "$out" | tail -3
echo "two runs alike: $(wc -l <<<"$out") lines"
