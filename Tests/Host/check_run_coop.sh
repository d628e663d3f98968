#!/usr/bin/env bash
# The run (both biomes; the test biome alone over a bad link) in co-op between two host processes
# on loopback, both players on the auto-pilot (switched on by Quillark.Player.AutoPilot, as cheats
# are off in co-op). The client is given no address: both sign in to the fake online services on
# the Steam stand-in (beacon ports of their own), the host's game hosts its session as every
# signed-in game does, and the client (-RunFindSession, Content/InputScripts/RunFindSession.txt)
# finds it, says so with the host's port and joins it through the multiplayer state machine; the
# world it waited in plays no run of its own (one summary in its log, no second run). The host's
# player, given little health, is downed and revived by the client's auto-pilot (COOP_REVIVE=0
# leaves both their health). The client takes
# the host's map (same map hash) in each biome, both players walk into rooms, enemies die, the run
# ends on both with every reachable room cleared and both exit 0. The client's hashes of the
# enemies' replicated state are held against the host's at the same server frames and must agree
# at each, and no replicated subobject may fail to bind on either side; the client's movement
# corrections are printed. With proxy options the client joins by address through
# lossy_udp_proxy.py (a bad link: loss, delay, jitter), which stands between it and the host's
# address.
# No fixed waits: each step waits for a log line, the process's end or the deadline.
# Usage: [RUN_SEED=N] [COOP_REVIVE=0] check_run_coop.sh HOST CONTENTDIR [PROXY OPTIONS...]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; shift 2
proxy_options=("$@")
source "$(dirname "$0")/coop_processes.sh"
source "$(dirname "$0")/coop_hashes.sh"
source "$(dirname "$0")/coop_pickups.sh"
source "$(dirname "$0")/fake_services.sh"
# Both biomes: the test biome, then the Swamp, whose stored layout the host draws as it enters it
# (a run on the wall clock draws any of the four). Its slowest layout leaves a hall the auto-pilot
# finds only by wandering: of 32 runs the longest took 122 s, most 20 to 55 s, before the walk
# back to each biome's exit, and one of a CI's ended at 150 s with that hall still to clear. 210 s
# of paced frames, and a deadline well past them: a loaded machine (the suite runs its host checks
# side by side) paces them slower. A run that clears ends at once.
deadline=$((SECONDS + 280))
frames=12600
biomes=()
# Over a bad link the players' moves reach the host late and some are lost, so the run's combat
# takes longer: more frames, and the deadline past their pace. The test biome alone there
# (-RunBiomes=1): a loss can keep from the client the host's last clearing or kill of a biome,
# which the host's move on to the next overtakes.
if [ "${#proxy_options[@]}" -gt 0 ]; then
  frames=4800
  deadline=$((SECONDS + 160))
  biomes=(-RunBiomes=1)
fi
# Seed 9 by default: the stored layout with one combat hall near the start.
common=(-contentdir="$contentdir" -realtime -seed=${RUN_SEED:-9} "-ExecCmds=Quillark.Player.AutoPilot 1" -ExitWhenRunEnds "${biomes[@]}" -frames=$frames)

show_logs() {
  for side in server client; do
    echo "----- $side -----"; grep -E '^(LevelGen|Run|AutoPilot):|LogNet|Error' "$workdir/$side.log" 2>/dev/null | grep -v ' state ' | tail -30
  done
  return 0
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }

# Found by session unless a proxy stands between: the online services and the Steam stand-in.
# There a revive too: the host's player has 5 health (the client's keeps 100), so a hit downs it,
# and the client's auto-pilot helps it up through its server calls (each time; it gets up with a
# point of health). On seed 9 the first fight is rooms away from the start, long after the client
# joined: the enemies mostly shoot the host's player, which every run so far was downed by. Not
# on seed 1 (COOP_REVIVE=0 there): the host fights its hall before the client has joined, and a
# player without a partner dies.
online=()
health=()
if [ "${#proxy_options[@]}" -eq 0 ]; then
  [ "${COOP_REVIVE:-1}" = 0 ] || health=(-PlayerHealth=5 -ClientHealth=100)
  start_services services
  online=(-steam $(steam_ports) "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port")
fi
"$host" "Shelter_TestBiome?listen" -port=0 "${common[@]}" "${online[@]}" "${health[@]}" -SteamPersona=Host -saveddir="$workdir/ServerSaved" >"$workdir/server.log" 2>&1 &
server_pid=$!
wait_for_line "$workdir/server.log" 'Listening on 127\.0\.0\.1:[0-9]+' "$server_pid" || fail "the server did not listen"
port="$(grep -oE 'Listening on 127\.0\.0\.1:[0-9]+' "$workdir/server.log" | head -1 | sed 's/.*://')"
link="a session found"
join=(Shelter_TestBiome "${online[@]}" -SteamPersona=Client -RunFindSession -InputScript="$contentdir/InputScripts/RunFindSession.txt")
if [ "${#proxy_options[@]}" -gt 0 ]; then
  : >"$workdir/proxy.log"
  python3 "$(dirname "$0")/lossy_udp_proxy.py" "$port" "${proxy_options[@]}" >"$workdir/proxy.log" 2>&1 &
  proxy_pid=$!
  wait_for_line "$workdir/proxy.log" 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$proxy_pid" || fail "the proxy did not listen"
  port="$(grep -oE 'Proxy listening on 127\.0\.0\.1:[0-9]+' "$workdir/proxy.log" | head -1 | sed 's/.*://')"
  link="a proxy (${proxy_options[*]})"
  join=("127.0.0.1:$port")
fi
"$host" "${join[@]}" "${common[@]}" -saveddir="$workdir/ClientSaved" >"$workdir/client.log" 2>&1 &
client_pid=$!
wait_for_exit "$client_pid"; client_rc=$?; client_pid=""
wait_for_exit "$server_pid"; server_rc=$?; server_pid=""
[ "$server_rc" -eq 0 ] || fail "the server exited with $server_rc"
[ "$client_rc" -eq 0 ] || fail "the client exited with $client_rc"
# The client's part from the world it joined on; the world it waited in plays no run.
client_log="$workdir/client.log"; found=""
if [ "${#proxy_options[@]}" -eq 0 ]; then
  found="$(grep -m1 -E '^Run: found session ' "$client_log")"
  [[ "$found" =~ ^Run:\ found\ session\ [0-9A-F]+\ of\ Host\ at\ 127\.0\.0\.1:$port,\ joining$ ]] || fail "the client did not find the host's session at port $port: ${found:-nothing found}"
  [ "$(grep -cE '^Run: seed [0-9-]+, biomes ' "$client_log")" -eq 1 ] && ! grep -qE '^Run: run [0-9]+ started' "$client_log" \
    || fail "the world the client waited in told a run of its own"
  sed -n '/^Run: found session /,$p' "$client_log" | sed -n '/Opened map /,$p' >"$workdir/joined.log"
  client_log="$workdir/joined.log"
fi

server_map="$(grep -m1 -E '^LevelGen: seed' "$workdir/server.log")"
client_map="$(grep -m1 -E '^LevelGen: seed' "$client_log")"
grep -q 'source server' <<< "$client_map" || fail "the client did not take the host's map: $client_map"
[ "${server_map##*map hash }" = "${client_map##*map hash }" ] || fail "the client's map differs from the host's"
# Over both biomes the client follows its host into the Swamp and takes the host's map there too.
if [ "${#biomes[@]}" -eq 0 ]; then
  for side in server client; do
    log="$workdir/$side.log"; [ "$side" = client ] && log="$client_log"
    grep -qE '^Run: seed [0-9-]+, biomes 2, rooms cleared' "$log" || fail "the $side did not play both biomes"
  done
  second_map() { grep -E '^LevelGen: seed' "$1" | sed -n '2s/.*map hash //p'; }
  [ -n "$(second_map "$workdir/server.log")" ] && [ "$(second_map "$workdir/server.log")" = "$(second_map "$client_log")" ] \
    || fail "the client's Swamp map differs from the host's"
fi
for side in server client; do
  log="$workdir/$side.log"; [ "$side" = client ] && log="$client_log"
  grep -q '^Run: run ended: every reachable room cleared$' "$log" || fail "the $side's run did not end by clearing"
  summary="$(grep -E '^Run: seed [0-9-]+, biomes [0-9]+, rooms cleared' "$log")"
  [[ "$summary" =~ rooms\ cleared\ ([0-9]+)\ of\ ([0-9]+) ]] && [ "${BASH_REMATCH[2]}" -gt 0 ] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] \
    || fail "the $side did not clear every reachable room: $summary"
  visited="$(sed -nE 's/^AutoPilot: visited ([0-9]+) rooms.*/\1/p' "$log")"
  [ -n "$visited" ] && [ "$visited" -ge 2 ] || fail "the $side's own player did not walk into another room"
done
# The client's run is the host's: the same rooms cleared of the same reachable ones, the same kills
# (also of enemies that died before the client's copies of them arrived).
server_run="$(grep -m1 -oE 'rooms cleared [0-9]+ of [0-9]+, enemies killed [0-9]+' "$workdir/server.log")"
client_run="$(grep -m1 -oE 'rooms cleared [0-9]+ of [0-9]+, enemies killed [0-9]+' "$client_log")"
[ "$server_run" = "$client_run" ] || fail "the client's run (\"$client_run\") is not the host's (\"$server_run\")"
# The client records the pickups the host decided, matched by the host's ids: every one up to
# the host's summary that the host sent it, none the host did not make. (Players go on collecting
# until each peer's run ends: the client's run ends once it hears of the host's end.)
compare_pickups "$workdir/server.log" "$client_log" "$workdir" || fail "$pickup_fault"
# On the host both players enter rooms, and each kill is of an enemy hit first.
for player in Player_0 Player_1; do
  grep -qE "^Run: $player entered room [1-9]" "$workdir/server.log" || fail "the host saw $player enter no room"
done
kills="$(grep -cE '^Run: .* killed by Player_[01] in room' "$workdir/server.log")"
[ "$kills" -ge 1 ] || fail "the host saw no kill by a player"
# A revive: the host's player, downed in a room, is helped up by the client's, and both peers tell
# it by the same names; the host refuses none of the client's revive calls.
revives=""
if [ "${#health[@]}" -gt 0 ]; then
  check_revive "$workdir/server.log" "$client_log" || fail "$revive_fault"
  revives="; Player_0 downed $(grep -cE '^Run: Player_0 downed in room' "$workdir/server.log"), revived $(grep -cE '^Run: Player_1 revived Player_0$' "$workdir/server.log")"
fi
# Every replicated subobject binds on the client: none collides with an object of the client's own.
for side in server client; do
  bad="$(grep -m1 -E 'Cannot create .*: an object of that name already exists|Subobject .* could not be bound' "$workdir/$side.log")"
  [ -z "$bad" ] || fail "the $side could not bind a replicated subobject: $bad"
done
# The enemies' replicated state: host frame N against the client's hash for server frame N, every
# numbered frame compared unless told why not.
compare_replicated_hashes "$workdir/server.log" "$client_log" "$workdir" || fail "$hash_fault"
# A short run (a combat hall next to the start) may end a few seconds after the client's map came.
[ "$hash_compared" -ge 2 ] || fail "only $hash_compared server frames to compare"
corrections="$(sed -nE 's/^RunNet: (Player_[0-9]+ movement corrections .*)$/\1/p' "$client_log")"
[ -n "$corrections" ] || fail "the client did not count its movement corrections"
echo "PASS over $link${found:+ (${found#Run: })}: client's $corrections; host \"$(grep -E '^Run: seed [0-9-]+, biomes [0-9]+, rooms cleared' "$workdir/server.log")\", $kills kills; client \"$(grep -E '^AutoPilot: visited' "$client_log")\"; client's pickups $client_collected of the host's $host_collected (all $pickups_sent of its summed ones it sent the client recorded there; $pickups_unsent it sent to no client, as while the client loaded)$revives; replicated hashes agree at every one of $hash_compared server frames compared ($hash_skipped not compared, $hash_lost lost and sent again); $server_map"
