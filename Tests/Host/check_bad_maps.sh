#!/usr/bin/env bash
# A start map that cannot be loaded stops the host with its name and reason and a non-zero exit;
# run from outside the checkout, the host finds its content through -contentdir or says it cannot.
# Usage: check_bad_maps.sh HOST CONTENT_DIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; content="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
fail() { echo "$1"; exit 1; }

mkdir -p "$workdir/Content/Maps/Folder.ini"
cp -r "$content/RawData" "$workdir/Content/" 2>/dev/null
: > "$workdir/Content/Maps/Empty.ini"
printf '[Actor Start]\nClass=/Script/Engine.PlayerStart\n[Actor Thing]\nClass=/Script/Engine.NoSuchActor\n' > "$workdir/Content/Maps/Broken.ini"
printf '[Actor Start]\nClass=/Script/Engine.PlayerStart\n[Actor State]\nClass=/Script/Engine.GameStateBase\n' > "$workdir/Content/Maps/Twice.ini"
printf '[Actor None]\nClass=/Script/Engine.PlayerStart\n' > "$workdir/Content/Maps/Unnamed.ini"

# expect_refusal MAP REASON: the host exits 1 naming the map and the reason, and opens nothing.
expect_refusal() {
  local output code
  output="$(cd "$workdir" && "$host" -saveddir="$workdir/Saved" -contentdir="$workdir/Content" "$1" -frames=1 2>&1)"
  code=$?
  echo "$output"
  [ "$code" -eq 1 ] || fail "map $1: exit code $code, expected 1"
  grep -qE "cannot open map $1 \(.*/Maps/$1\.ini\): $2" <<< "$output" || fail "map $1: no line naming it and \"$2\""
  ! grep -q "Opened map" <<< "$output" || fail "map $1: a map was opened"
}
# A map that is not there is a bad command line: exit 2, with the maps there are.
output="$(cd "$workdir" && "$host" -saveddir="$workdir/Saved" -contentdir="$workdir/Content" Missing -frames=1 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 2 ] || fail "map Missing: exit code $code, expected 2"
grep -qE "^quillark: no map Missing; maps: Broken, Empty, Twice, Unnamed$" <<< "$output" || fail "map Missing: no line naming it and the maps"
expect_refusal Empty "the file is empty"
expect_refusal Folder "it is a directory"
expect_refusal Broken "line 4: no actor class /Script/Engine.NoSuchActor"
expect_refusal Twice "line 4: actor State is a game state \(GameStateBase\): the world makes its own"
expect_refusal Unnamed "line 1: \[Actor None\] cannot be named None: it is the empty name"

# From outside the checkout: without -contentdir the host says where it looked.
mkdir -p "$workdir/Elsewhere"
output="$(cd "$workdir/Elsewhere" && "$host" -saveddir="$workdir/Saved" -frames=1 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 1 ] || fail "no content: exit code $code, expected 1"
grep -q "no content folder at $workdir/Elsewhere/Content/.*-contentdir=" <<< "$output" || fail "no content: the host did not say where it looked"
output="$(cd "$workdir" && "$host" -saveddir="$workdir/Saved" -contentdir="$workdir/Nothing" -frames=1 2>&1)"
[ $? -eq 1 ] && grep -q -- "-contentdir=$workdir/Nothing: no such folder" <<< "$output" || fail "a missing -contentdir was not refused"

# With -contentdir it finds the content and the project's configuration beside it.
output="$(cd "$workdir" && "$host" -saveddir="$workdir/Saved" -contentdir="$content" -frames=2 2>&1)"
code=$?
echo "$output"
[ "$code" -eq 0 ] || fail "outside the checkout: exit code $code"
grep -q "Opened map FastBoot_Default" <<< "$output" || fail "outside the checkout: the default map did not open"
echo "bad maps refused"
