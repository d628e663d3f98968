# The host's and a client's hashes of the enemies' replicated state, held against each other by
# server frame; sourced by the co-op checks. Every frame the host numbered between the client's
# first and last numbered frame is either compared or told why not (the client's "not compared:
# ...", the host's "did not reach a client"), the client compares no frame the host did not
# number, and every compared frame agrees. Sets hash_compared, hash_skipped and hash_lost; on a
# fault sets hash_fault and returns 1.
compare_replicated_hashes() {
  local server_log="$1" client_log="$2" dir="$3"
  sed -nE 's/^Arena: frame ([0-9]+) replicated state ([0-9a-f]+)$/\1 \2/p' "$server_log" | sort -k1,1 >"$dir/host_hashes.txt"
  sed -nE 's/^Arena: frame ([0-9]+) replicated state did not reach a client.*/\1/p' "$server_log" | sort -u >"$dir/host_lost.txt"
  sed -nE 's/^Arena: server frame ([0-9]+) replicated state ([0-9a-f]+)$/\1 \2/p' "$client_log" | sort -k1,1 >"$dir/client_hashes.txt"
  sed -nE 's/^Arena: server frame ([0-9]+) (replicated state|not compared).*/\1/p' "$client_log" | sort -n >"$dir/client_frames.txt"
  join "$dir/host_hashes.txt" "$dir/client_hashes.txt" >"$dir/joined_hashes.txt"
  hash_compared=$(wc -l <"$dir/joined_hashes.txt")
  hash_skipped=$(grep -c ' not compared' "$client_log")
  hash_lost=$(wc -l <"$dir/host_lost.txt")
  hash_fault=""
  if [ "$hash_compared" -ne "$(wc -l <"$dir/client_hashes.txt")" ]; then
    hash_fault="the client hashed server frames the host did not"
    return 1
  fi
  local apart
  apart="$(awk '$2 != $3 {print "frame " $1 ": host " $2 ", client " $3; exit}' "$dir/joined_hashes.txt")"
  if [ -n "$apart" ]; then
    hash_fault="replicated hashes agree at only $(awk '$2 == $3' "$dir/joined_hashes.txt" | wc -l) of $hash_compared server frames; first apart: $apart"
    return 1
  fi
  local first last missing
  first="$(head -1 "$dir/client_frames.txt")"; last="$(tail -1 "$dir/client_frames.txt")"
  missing="$(awk -v first="${first:-0}" -v last="${last:-0}" -v lost="$dir/host_lost.txt" -v seen="$dir/client_frames.txt" '
    FILENAME == lost { gone[$1] = 1; next }
    FILENAME == seen { told[$1] = 1; next }
    $1 >= first && $1 <= last && !($1 in gone) && !($1 in told) { print $1 }' \
    "$dir/host_lost.txt" "$dir/client_frames.txt" "$dir/host_hashes.txt" | sort -n | tr '\n' ' ')"
  if [ -n "$missing" ]; then
    hash_fault="server frames neither compared nor told lost: $missing"
    return 1
  fi
  return 0
}
