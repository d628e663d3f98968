#!/usr/bin/env bash
# An unmodified co-op client on every shipped map: a listen server and a client joining it over
# loopback, the client's player on the auto-pilot for 10 s of its frames. The host must refuse
# none of the client's moves and the client's saved moves must never overflow (the host
# acknowledges every one), from the first frame on, including the wait for the level. Eight maps
# run at a time (HONEST_MOVE_MAPS_AT_ONCE), about one core's work: the shipped fifteen in two
# rounds. No fixed waits: each step waits for a log line, the process's end or the deadline.
# Usage: check_coop_honest_moves.sh HOST CONTENTDIR [MAP...] (all of CONTENTDIR/Maps by default)
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; shift 2
maps=("$@")
if [ "${#maps[@]}" -eq 0 ]; then
  for ini in "$contentdir"/Maps/*.ini; do maps+=("$(basename "$ini" .ini)"); done
fi
frames=600
at_once="${HONEST_MOVE_MAPS_AT_ONCE:-8}"
root="$(mktemp -d)"
pids=()
trap 'status=$?; for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done; (exit "$status"); keep_logs_on_failure "$root"' EXIT
deadline=$((SECONDS + 150))
common=(-contentdir="$contentdir" -realtime "-ExecCmds=Quillark.Player.AutoPilot 1")

# Plays MAP with a host and a client; writes "MAP: ..." to $root/MAP.result.
play_map() {
  local map="$1" dir="$root/$1" server client port i
  mkdir -p "$dir"
  : >"$dir/server.log"
  "$host" "$map?listen" -port=0 "${common[@]}" -frames=$((frames * 4)) -saveddir="$dir/ServerSaved" >"$dir/server.log" 2>&1 &
  server=$!
  while [ "$SECONDS" -lt "$deadline" ] && ! grep -qE 'Listening on 127\.0\.0\.1:[0-9]+' "$dir/server.log"; do
    kill -0 "$server" 2>/dev/null || break; poll_pause 0.1
  done
  port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$dir/server.log" | head -1 | sed 's/.*://')"
  [ -n "$port" ] || { kill -KILL "$server" 2>/dev/null; echo "$map: the server did not listen" >"$dir/result"; return; }
  "$host" "127.0.0.1:$port" "${common[@]}" -frames=$frames -saveddir="$dir/ClientSaved" >"$dir/client.log" 2>&1 &
  client=$!
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$client" 2>/dev/null; do poll_pause 0.2; done
  kill -KILL "$client" "$server" 2>/dev/null; wait "$client" "$server" 2>/dev/null
  grep -q 'joined as' "$dir/server.log" || { echo "$map: the client did not join" >"$dir/result"; return; }
  echo "$map: $(grep -c 'refused a move' "$dir/server.log") refusals of the client's moves, $(grep -c 'Saved moves reached' "$dir/client.log") saved-move overflows" >"$dir/result"
  grep -m1 'refused a move' "$dir/server.log" >>"$dir/result"
}

# A map starts as soon as one of those running ends, not when the slowest of a batch does.
running=0
for map in "${maps[@]}"; do
  if [ "$running" -ge "$at_once" ]; then
    wait -n
    running=$((running - 1))
  fi
  play_map "$map" &
  pids+=($!)
  running=$((running + 1))
done
wait
status=0
for map in "${maps[@]}"; do
  result="$(cat "$root/$map/result" 2>/dev/null || echo "$map: no result")"
  echo "$result"
  grep -qE '^[^ ]+: 0 refusals of the client.s moves, 0 saved-move overflows$' <<<"$result" || status=1
done
[ "$status" -eq 0 ] && echo "PASS: no honest move refused on ${#maps[@]} maps" || echo "FAIL: an honest client's moves were refused"
exit $status
