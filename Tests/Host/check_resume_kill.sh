#!/usr/bin/env bash
# A process killed at any moment of its resume-point writes loses nothing: at 50 random moments
# the host, making a resume point every few frames (each part file held a moment halfway through
# its write by "SaveGame.TestWriteStallSeconds"), is killed with SIGKILL; the next -ResumeRun
# either finds no point yet or resumes one whole point, at least as new as the last one the
# killed run saw reach the disk, whose stored rooms give the check value that point was made
# with. A marker naming a payload that is not on disk (a mix) would be refused instead.
# Usage: check_resume_kill.sh HOST CONTENTDIR [KILLS]
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"; kills="${3:-50}"
workdir="$(mktemp -d)"
pid=""
cleanup() { local status=$?; [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; (exit "$status"); keep_logs_on_failure "$workdir"; }
trap cleanup EXIT
fail() { echo "FAIL: $1"; grep -hE 'SuspendAndResume|Error' "$workdir/run.log" "$workdir/resume.log" 2>/dev/null | tail -20; exit 1; }

script="$workdir/points.txt"
for frame in $(seq 0 4 4000); do echo "F$frame exec Quillark.SusRes.Create"; done > "$script"
resumed=0
midwrite=0
for kill_at in $(seq 1 "$kills"); do
  rm -rf "$workdir/Saved"
  "$host" Shelter_TestBiome -contentdir="$contentdir" -seed=7 -frames=100000 -saveddir="$workdir/Saved" -InputScript="$script" \
    "-ExecCmds=SaveGame.TestWriteStallSeconds 0.002" >"$workdir/run.log" 2>&1 &
  pid=$!
  # Wait for the first point to be made, then kill at a random moment of the writes after it:
  # within 0.15 s, a point every 4 frames of a host running back to back makes several points
  # (each of a few part files), so the moments fall all over a point's writes.
  for _ in $(seq 1 300); do
    grep -q 'SuspendAndResume: resume point [0-9]* made' "$workdir/run.log" && break
    kill -0 "$pid" 2>/dev/null || fail "kill $kill_at: the host ended before making a point"
    poll_pause 0.02
  done
  poll_pause "0.$(printf '%03d' $((RANDOM % 150)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  [ -n "$(find "$workdir/Saved" -name '*.tmp*' 2>/dev/null)" ] && midwrite=$((midwrite + 1))
  seen="$(grep -oE 'SuspendAndResume: resume point [0-9]+ on disk' "$workdir/run.log" | tail -1 | grep -oE '[0-9]+')"
  # The resume completes while the level boots, well before frame 60; two seconds of play after it.
  "$host" Shelter_TestBiome -contentdir="$contentdir" -frames=120 -saveddir="$workdir/Saved" -ResumeRun >"$workdir/resume.log" 2>&1 || fail "kill $kill_at: the resuming run exited with $?"
  grep -q 'SuspendAndResume: resume point refused' "$workdir/resume.log" && fail "kill $kill_at: the point on disk was refused"
  if grep -q 'SuspendAndResume: no resume point, a fresh run' "$workdir/resume.log"; then
    [ -z "$seen" ] || fail "kill $kill_at: point $seen reached the disk but none was resumed"
    continue
  fi
  grep -qE 'SuspendAndResume: resume completed: .*failure count 0$' "$workdir/resume.log" || fail "kill $kill_at: the resume did not complete"
  point="$(grep -oE 'SuspendAndResume: resume completed: point [0-9]+' "$workdir/resume.log" | grep -oE '[0-9]+$')"
  [ -z "$seen" ] || [ "$point" -ge "$seen" ] || fail "kill $kill_at: point $point resumed, older than point $seen on disk"
  restored="$(grep -oE 'SuspendAndResume: rooms restored: 12 records, rooms hash [0-9a-f]{8}' "$workdir/resume.log" | grep -oE '[0-9a-f]{8}$')"
  made="$(grep -E "SuspendAndResume: resume point $point made: " "$workdir/run.log" | tail -1 | grep -oE 'rooms hash [0-9a-f]{8}' | grep -oE '[0-9a-f]{8}$')"
  [ -n "$restored" ] || fail "kill $kill_at: point $point restored no rooms"
  [ -z "$made" ] || [ "$made" = "$restored" ] || fail "kill $kill_at: point $point was made with rooms hash $made but restored $restored"
  resumed=$((resumed + 1))
done
[ "$midwrite" -gt 0 ] || fail "no kill landed in the middle of a part file's write"
echo "PASS: $kills kills during resume-point writes ($midwrite in the middle of a part file), $resumed whole points resumed, none refused"
