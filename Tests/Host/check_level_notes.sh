#!/usr/bin/env bash
# The arena's two level notes written by Quillark.LevelNotes.Save into the shared notes file above
# the project folder (here a copy of the content and settings in a scratch folder): the map's
# section lands between the file's other sections, oldest note first, and a second run changes
# nothing.
# Usage: check_level_notes.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
log="$workdir/notes.log"
notes="$workdir/Data/LevelNotes.txt"
fail() { echo "FAIL: $1"; grep -E '^LevelNotes:|Error' "$log"; cat "$notes"; exit 1; }

mkdir -p "$workdir/Project" "$workdir/Data"
cp -r "$contentdir" "$workdir/Project/Content"
cp -r "$contentdir/../Config" "$workdir/Project/Config"
printf 'AAA_Old\n\t2026-01-01T00:00:00.000Z\tArt\tKim\tkept\nZZZ_Later\n' >"$notes"
run() { (cd "$workdir/Project" && timeout 120 "$host" Arena -contentdir="$workdir/Project/Content" -saveddir="$workdir/Saved" -frames=60 \
  -ExecCmds="Quillark.LevelNotes.Save") >"$log" 2>&1 || fail "the run exited with $?"; }
run
grep -q '^LevelNotes: .*: 2 notes of Arena saved$' "$log" || fail "the notes were not saved"
expected="$(printf 'AAA_Old\n\t2026-01-01T00:00:00.000Z\tArt\tKim\tkept\nArena\n\t2026-10-28T16:05:00.000Z\tArt\tTomas\tToo dark on the east side for the grunts to read.\n\t2026-11-02T09:30:00.000Z\tLevel Design\tInes\tThe eight spawns ring the centre; keep the ring clear of cover.\nZZZ_Later')"
[ "$(cat "$notes")" = "$expected" ] || fail "the notes file is not as expected"
run
[ "$(cat "$notes")" = "$expected" ] || fail "a second save changed the file"
echo "PASS: the arena's two notes, oldest first"
