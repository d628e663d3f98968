#!/usr/bin/env bash
# Co-op by the platform's own road between two hosts on this machine, no address typed: both on
# the Steam stand-in (a beacon port of their own) and signed in to the fake online services. Each
# hosts its own party and session and reaches Online; Alice (Content/InputScripts/SocialHost.txt)
# invites her friend Bob, whose game (SocialClient.txt) shows the invitation, accepts it, leaves
# its own session, joins hers and travels to her; her game sees him join and opens a match with
# both players. He then leaves for his main menu, and her game ends the match and queues it for
# review. Second round, by her party: she invites him to it; he accepts in the platform's overlay
# on his menu, where no run plays and the invitation waits; once he starts a run his game takes it,
# leaves his party, joins hers (JoiningParty -> WaitingForPartyData -> JoiningGameSession) and
# travels to her again. Then she quits: his game shows NetConnectionToHostLost, returns to its
# boot map and, hosting its own party and session again, reaches Online there.
# Usage: check_social_coop.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
source "$(dirname "$0")/coop_processes.sh"
here="$(cd "$(dirname "$0")" && pwd)"

deadline=$((SECONDS + 260))
services_pid=""
trap 'kill -TERM $services_pid 2>/dev/null; cleanup' EXIT

show_logs() {
  for log in alice bob; do
    [ -f "$workdir/$log.log" ] && { echo "----- $log -----"; grep -E "Social:|Steam:|Error|Warning" "$workdir/$log.log" | head -80; }
  done
}
fail() { echo "FAIL: $1"; show_logs; exit 1; }
# Waits until FILE has COUNT lines matching PATTERN (as wait_for_line).
wait_for_count() {
  local file="$1" pattern="$2" count="$3" pid="$4"
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(grep -cE -- "$pattern" "$file")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    poll_pause 0.1
  done
  return 1
}
# Waits until FILE has a line matching PATTERN after its first line matching MARK.
wait_for_line_after() {
  local file="$1" mark="$2" pattern="$3" pid="$4"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sed -n "/$mark/,\$p" "$file" | grep -qE -- "$pattern" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    poll_pause 0.1
  done
  return 1
}
# Bob's state changes as one road: "A -> B -> C ...".
bobs_road() {
  grep -oE 'Social: multiplayer state [A-Za-z]+ -> [A-Za-z]+' "$workdir/bob.log" | sed 's/Social: multiplayer state //' \
    | awk 'BEGIN { ORS = "" } NR == 1 { print $1 } { print " -> " $3 }'
}

rm -f "$workdir/port"
python3 "$here/fake_online_services.py" "$workdir/port" --lifetime 250 >"$workdir/services.log" 2>&1 &
services_pid=$!
while [ ! -s "$workdir/port" ] && [ "$SECONDS" -lt "$deadline" ]; do poll_pause 0.1; done
services_port="$(cat "$workdir/port" 2>/dev/null)"
[ -n "$services_port" ] || fail "the fake services did not start"

steam="$(steam_ports)"
common=(-contentdir="$contentdir" -seed=7 -realtime -frames=100000 -steam $steam
  "-ini:Engine:[Nimbrel]:ServiceBaseUrl=http://127.0.0.1:$services_port" "-ExecCmds=Quillark.Social.Connect")

"$host" "Shelter_TestBiome?listen" -port=0 "${common[@]}" -SteamPersona=Alice -saveddir="$workdir/AliceSaved" \
  -InputScript="$contentdir/InputScripts/SocialHost.txt" >"$workdir/alice.log" 2>&1 &
server_pid=$!
"$host" Shelter_TestBiome "${common[@]}" -SteamPersona=Bob -saveddir="$workdir/BobSaved" \
  -InputScript="$contentdir/InputScripts/SocialClient.txt" >"$workdir/bob.log" 2>&1 &
client_pid=$!

for who in alice bob; do
  pid=$server_pid; [ "$who" = bob ] && pid=$client_pid
  wait_for_line "$workdir/$who.log" 'Social: multiplayer state CreatingGameSession -> Online' "$pid" || fail "$who did not reach Online"
done
wait_for_line "$workdir/bob.log" 'Social: invite from Alice shown' "$client_pid" || fail "Bob was shown no invitation"
road='Online -> LeavingVoiceChat -> LeavingGameSession -> JoiningGameSession -> RegisteringVoiceChatSession -> Online'
wait_for_line "$workdir/bob.log" 'Social: multiplayer state RegisteringVoiceChatSession -> Online' "$client_pid" || fail "Bob did not join Alice's session"
states="$(bobs_road)"
case "$states" in *"$road"*) ;; *) fail "Bob's road was $states" ;; esac
wait_for_line "$workdir/bob.log" 'Social: travelling to 127\.0\.0\.1:[0-9]+' "$client_pid" || fail "Bob did not travel to Alice"
wait_for_line "$workdir/bob.log" 'Social: net travel fade Idle' "$client_pid" || fail "Bob's fade did not end"
wait_for_line "$workdir/alice.log" 'Social: player Bob joined' "$server_pid" || fail "Alice did not see Bob join"
wait_for_line "$workdir/alice.log" 'Social: multiplayer state Online -> CreatingMatch' "$server_pid" || fail "Alice opened no match"
wait_for_line "$workdir/alice.log" 'Social: multiplayer state Online -> AddPlayerToMatch' "$server_pid" || fail "Alice added nobody to the match"
wait_for_line "$workdir/alice.log" 'Social: player Bob left' "$server_pid" || fail "Bob did not leave Alice's game"
wait_for_line "$workdir/alice.log" 'Social: match DummyMatchId ended, queued for review' "$server_pid" || fail "Alice's match did not end for review"
wait_for_line "$workdir/bob.log" 'Opened map FastBoot_Default' "$client_pid" || fail "Bob did not return to his main menu"

wait_for_line "$workdir/alice.log" 'Social: party invitation to Bob sent' "$server_pid" || fail "Alice sent no party invitation"
wait_for_line "$workdir/bob.log" 'Steam: Alice invites you to a party' "$client_pid" || fail "Bob's platform got no party invitation"
wait_for_line "$workdir/bob.log" 'Social: multiplayer state WaitingForPartyData -> JoiningGameSession' "$client_pid" || fail "Bob did not join Alice's party and its game session"
# The road is read once it has ended: on a loaded machine its last steps are logged a while later.
wait_for_count "$workdir/bob.log" 'Social: multiplayer state RegisteringVoiceChatSession -> Online' 2 "$client_pid" \
  || fail "Bob did not reach Online in Alice's party: $(bobs_road)"
case "$(bobs_road)" in *"JoiningParty -> WaitingForPartyData -> JoiningGameSession -> RegisteringVoiceChatSession -> Online"*) ;; *) fail "Bob's party road was $(bobs_road)" ;; esac
wait_for_count "$workdir/alice.log" 'Social: player Bob joined' 2 "$server_pid" || fail "Bob did not come back to Alice's game by her party"
wait_for_count "$workdir/bob.log" 'Social: net travel fade Idle' 2 "$client_pid" || fail "Bob's second fade did not end"

kill -TERM "$server_pid" 2>/dev/null
wait_for_exit "$server_pid"; code=$?
server_pid=""
[ "$code" -eq 0 ] || fail "Alice's game exited with $code"
wait_for_line "$workdir/bob.log" 'Social: network error NetConnectionToHostLost shown' "$client_pid" || fail "Bob was shown no lost host"
wait_for_line "$workdir/bob.log" 'Opened map boot' "$client_pid" || fail "Bob did not return to his boot map"
wait_for_line_after "$workdir/bob.log" 'Opened map boot' 'Social: multiplayer state CreatingGameSession -> Online' "$client_pid" \
  || fail "Bob did not host again on his boot map: $(bobs_road)"

grep -h -E "Social: (multiplayer state|invite|invitation|party invitation|travelling|player|match|network error)|Opened map (FastBoot_Default|boot)" "$workdir/alice.log" "$workdir/bob.log"
echo "PASS: Bob accepted Alice's invitation, joined her session and travelled to her game; she opened a match with him, which ended for review when he left; he came back by her party once he played a run, and when she quit his game returned to its boot map and went Online there"
