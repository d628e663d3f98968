#!/usr/bin/env bash
# Killing the host while a save write is in flight loses nothing written before: the previous
# part files stay whole and the next start reads them.
# Usage: check_killed_save_write.sh HOST CONTENTDIR (run from the project directory).
# The console variable "SaveGame.TestWriteStallSeconds" holds each part file halfway through its
# write, so the kill always lands in the middle of one.
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
pid=""
cleanup() { local status=$?; [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; (exit "$status"); keep_logs_on_failure "$workdir"; }
trap cleanup EXIT
saved="$workdir/Saved"
games="$saved/SaveGames"
fail() { echo "$1"; [ -f "$workdir/run2.log" ] && cat "$workdir/run2.log"; exit 1; }

# 1. A first start writes the three parts.
"$host" -contentdir="$contentdir" -saveddir="$saved" -frames=60 > "$workdir/run1.log" 2>&1 || { cat "$workdir/run1.log"; fail "first start failed"; }
for part in SaveProfile.sav SaveProfile.susres.sav SaveProfile.susresvalid.sav; do
  [ -s "$games/$part" ] || fail "first start left no $part"
done
cp -p "$games/SaveProfile.sav" "$workdir/main.before"
cp -p "$games/SaveProfile.susresvalid.sav" "$workdir/susresvalid.before"

# 2. Without "susres" the next start writes the main part and "susres" again at once; the host is
#    killed while the main part's new file is half written.
rm "$games/SaveProfile.susres.sav"
"$host" -contentdir="$contentdir" -saveddir="$saved" -realtime -ExecCmds="SaveGame.TestWriteStallSeconds 60" > "$workdir/run2.log" 2>&1 &
pid=$!
stalled=""
for _ in $(seq 1 600); do
  tmp="$(find "$games" -name 'SaveProfile.sav.tmp*' -size +0c 2>/dev/null | head -n 1)"
  if [ -n "$tmp" ]; then stalled="$tmp"; break; fi
  kill -0 "$pid" 2>/dev/null || fail "the host ended before its save write"
  poll_pause 0.1
done
[ -n "$stalled" ] || fail "no save write started within 60 s"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""
echo "killed during the write of $(basename "$stalled") ($(stat -c %s "$stalled") of $(stat -c %s "$workdir/main.before") bytes)"

cmp -s "$games/SaveProfile.sav" "$workdir/main.before" || fail "the main part changed"
cmp -s "$games/SaveProfile.susresvalid.sav" "$workdir/susresvalid.before" || fail "susresvalid changed"

# 3. The next start reads the main part and "susresvalid" as they were, writes "susres", removes
#    the killed write's temporary file and exits 0.
output="$("$host" -contentdir="$contentdir" -saveddir="$saved" -frames=60 "-LogCmds=LogQuillarkStartup Log" 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 0 ] || fail "restart exited with $code"
grep -q 'parts read: main, susresvalid; parts created: susres' <<< "$output" || fail "the restart did not read the parts written before"
[ -s "$games/SaveProfile.susres.sav" ] || fail "the restart did not write susres"
left="$(find "$games" -name '*.tmp*')"
[ -z "$left" ] || fail "the restart left the killed write's temporary file: $left"
echo "nothing written before the kill was lost"
