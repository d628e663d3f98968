# The host's and a client's pickups, matched by the player (both peers name the host's player
# first) and the network id the host gave each collectible (each machine names a dropped coin by
# its dropper, and a client names its copies by the order they arrived; a pooled coin keeps its
# id over its reuses); sourced by the co-op run checks.
# Every pickup line of a peer has its id line; the client recorded no pickup the host did not
# make; and of the host's pickups up to its summary, every one whose
# collection the host sent to the client (it was not still loading) the client recorded too.
# Sets host_collected, client_collected, pickups_sent and pickups_unsent; on a fault sets
# pickup_fault and returns 1.
compare_pickups() {
  local server_log="$1" client_log="$2" dir="$3" side log lines ids host_pickups
  pickup_fault=""
  # (A pickup that gives a meta-modifier is told as taken.)
  host_collected="$(grep -cE '^Run: Player_[0-9]+ (collected|took) ' "$server_log")"
  client_collected="$(grep -cE '^Run: Player_[0-9]+ (collected|took) ' "$client_log")"
  for side in host client; do
    log="$server_log"; lines="$host_collected"
    [ "$side" = client ] && log="$client_log" && lines="$client_collected"
    ids="$(grep -cE '^RunNet: Player_[0-9]+ collected net id ' "$log")"
    if [ "$ids" -ne "$lines" ]; then
      pickup_fault="the $side logged $lines pickups but the net ids of $ids"
      return 1
    fi
  done
  # "player id sent" per host pickup, "player id" per client pickup.
  sed -nE 's/^RunNet: (Player_[0-9]+) collected net id ([0-9]+|none), sent to ([0-9]+) of [0-9]+ clients$/\1 \2 \3/p' "$server_log" >"$dir/host_pickups.txt"
  sed -nE 's/^RunNet: (Player_[0-9]+) collected net id ([0-9]+|none)$/\1 \2/p' "$client_log" >"$dir/client_pickups.txt"
  if [ "$(wc -l <"$dir/host_pickups.txt")" -ne "$host_collected" ] || [ "$(wc -l <"$dir/client_pickups.txt")" -ne "$client_collected" ]; then
    pickup_fault="a pickup's net id line is not in its form"
    return 1
  fi
  # The summary counts the pickups up to the run's end, which may come before the last lines.
  host_pickups="$(sed -nE 's/^Run: seed [0-9-]+, biomes [0-9]+, rooms cleared .*, pickups ([0-9]+),.*/\1/p' "$server_log" | head -1)"
  if [ -z "$host_pickups" ] || [ "$host_pickups" -gt "$host_collected" ]; then
    pickup_fault="the host's summary has ${host_pickups:-no} pickups, its log $host_collected"
    return 1
  fi
  pickup_fault="$(awk -v host="$dir/host_pickups.txt" -v summed="$host_pickups" '
    BEGIN {
      while ((getline line < host) > 0) {
        split(line, part, " "); key = part[1] " collecting net id " part[2]
        made[key]++
        if (++count <= summed && part[3] > 0) due[key]++
      }
    }
    $2 == "none" { print "the client recorded " $1 " collecting a copy it had no net id for"; fault = 1; exit }
    { key = $1 " collecting net id " $2 }
    ++got[key] > made[key] { print "the client recorded " key " more often than the host did"; fault = 1; exit }
    END {
      if (fault) exit
      for (key in due) {
        if (got[key] < due[key]) { print "the client recorded " got[key] + 0 " of the " due[key] " times the host sent it " key; exit }
      }
    }' "$dir/client_pickups.txt")"
  [ -z "$pickup_fault" ] || return 1
  pickups_sent="$(head -n "$host_pickups" "$dir/host_pickups.txt" | awk '$3 > 0' | wc -l)"
  pickups_unsent=$((host_pickups - pickups_sent))
  return 0
}
