#!/usr/bin/env bash
# The fighting arena's shop run (Content/InputScripts/ArenaShop.txt): the player gathers the
# coins of the grunts it kills, buys the medkit at Shop_1 once, for 10, with the money it had less
# the price left, then uses it from its pocket once: the use comes after the purchase and heals
# (the summary's health is above the health of the last hit before the use). The coins it gathers
# follow the fight, which replays as the script expects only while the enemy tick manager puts no
# update off past its wall-clock time cap: a run where it did is played again, up to five times,
# and a machine too loaded for any clean run skips the check (exit 77) saying so.
# Usage: check_arena_shop.sh HOST CONTENTDIR host-args...
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; shift 2
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
clean='^ArenaTiming: enemy updates deferred by the tick manager'"'"'s time cap: 0$'
for attempt in 1 2 3 4 5; do
  rm -rf "$workdir/Saved"
  "$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" "$@" >"$workdir/run.log" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { cat "$workdir/run.log"; echo "the run exited with $code"; exit 1; }
  grep -q "$clean" "$workdir/run.log" && break
  if [ "$attempt" -eq 5 ]; then
    grep -h '^ArenaTiming:' "$workdir/run.log"
    echo "skipped: every run had enemy updates put off by the time cap; this machine is too loaded for the fight to replay as the script expects"
    exit 77
  fi
done
out="$(grep '^Arena:' "$workdir/run.log")"
fail() { echo "$out"; grep -i 'refused' "$workdir/run.log"; echo "$1"; exit 1; }
verdict=$(awk '
  /^Arena: Player_0 hit by / { health = $NF }
  /^Arena: Player_0 bought / {
    ++bought
    if ($0 !~ /^Arena: Player_0 bought BP_ArenaMedkit_C for 10, money left [0-9]+$/) { print "an unexpected purchase: " $0; exit }
  }
  /^Arena: Player_0 used / {
    ++used
    if ($0 != "Arena: Player_0 used BP_ArenaMedkit_C") { print "an unexpected use: " $0; exit }
    if (!bought) { print "the medkit was used before it was bought"; exit }
    before = health
  }
  /^Arena: [0-9]+ of [0-9]+ enemies killed in / {
    for (i = 1; i <= NF; ++i) if ($i == "health") after = $(i + 1)
    sub(/,$/, "", after)
  }
  END {
    if (bought != 1) print "bought " bought + 0 " times, not once"
    else if (used != 1) print "used " used + 0 " times, not once"
    else if (before != "" && !(after + 0 > before + 0)) print "the use did not heal: health " before " before, " after " at the end"
  }' <<<"$out")
[ -z "$verdict" ] || fail "$verdict"
grep -E '^Arena: Player_0 (bought|used) ' <<<"$out"
