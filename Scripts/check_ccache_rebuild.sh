#!/usr/bin/env bash
# Checks that the compiler cache never hands back a stale object when a header changes: edits a
# header every Core unit takes through the precompiled header, rebuilds one unit, and requires
# its object to change with each edit and to come back byte for byte when the header is restored
# (that last build is a cache hit). Then it plays a second checkout that still holds the first
# precompiled header while its header carries the second edit: its build must give the second
# edit's object, not one made with the first edit's precompiled header.
# Then a header saved while its precompiled header compiles must still give the object of the
# saved bytes. Last, a second checkout at another path with its own build folder (a copy of this
# one's files): its first build of the unit is a direct hit on this checkout's cache entry and gives the same
# object; then a header edited there only (one the unit reads through the precompiled header,
# one it includes itself) must give it a new object, and this checkout, unedited, must still get
# its own: the cache's record of a unit's headers never makes one checkout's edit another's.
# Run from a configured checkout: Scripts/check_ccache_rebuild.sh [preset] (default, or sanitize
# for clang's precompiled header and its checksum)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
build="build/$preset"
header="Source/Engine/Core/CoreTypes.h"
object="Source/Engine/Core/CMakeFiles/Core_Objects.dir/Unity/unity_0_cxx.cxx.o"
[ -f "$build/build.ninja" ] || { echo "configure $build first (cmake --preset $preset)"; exit 2; }
ninja -C "$build" "$object" >/dev/null
# gcc's precompiled header, or clang's with the checksum the cache keys its users by.
pch="$build/Source/Engine/Core/CMakeFiles/Core_Objects.dir/cmake_pch.hxx.gch"
[ -f "$pch" ] || pch="$build/Source/Engine/Core/CMakeFiles/Core_Objects.dir/cmake_pch.hxx.pch"
git diff --quiet -- "$header" || { echo "$header has local changes; commit or stash them first"; exit 2; }
backup=$(mktemp)
old_pch=$(mktemp)
cp -p "$header" "$backup"
restore() { cp -p "$backup" "$header"; touch "$header"; rm -f "$backup" "$old_pch" "$old_pch.sum"; }
trap restore EXIT

digest() { if ninja -C "$build" "$object" >/dev/null 2>&1; then sha1sum "$build/$object" | cut -d' ' -f1; else echo "build-failed"; fi; }
probe() { cp -p "$backup" "$header"; printf '\n[[maybe_unused]] __attribute__((used)) static const int QuillarkCacheProbe = %s;\n' "$1" >> "$header"; }

original=$(digest)
cp -p "$pch" "$old_pch"
[ ! -f "$pch.sum" ] || cp -p "$pch.sum" "$old_pch.sum"
probe 1; one=$(digest)
probe 2; two=$(digest)
# The other checkout: the precompiled header of the original header, older than its header.
cp -p "$old_pch" "$pch"
[ ! -f "$old_pch.sum" ] || cp -p "$old_pch.sum" "$pch.sum"
probe 2; other=$(digest)
restore; trap - EXIT
again=$(digest)
echo "original $original, probe 1 $one, probe 2 $two, probe 2 over the original's precompiled header $other, restored $again"
case " $original $one $two $other $again " in *" build-failed "*) echo "FAIL: a build failed"; exit 1 ;; esac
[ "$one" != "$original" ] || { echo "FAIL: editing $header left the object as it was"; exit 1; }
[ "$two" != "$one" ] || { echo "FAIL: a second edit of $header left the object as it was"; exit 1; }
[ "$other" = "$two" ] || { echo "FAIL: over an older precompiled header the second edit did not give its own object"; exit 1; }
[ "$again" = "$original" ] || { echo "FAIL: restoring $header did not give back the original object"; exit 1; }
echo "ok: each header edit rebuilt the object, an older precompiled header was not reused, and the restored header gave the original back"

# A save during a build: the header changes while its precompiled header is compiled from the
# old bytes (values no earlier run used, so both compiles miss the cache). The build must end
# with the object of the header as saved, the same as a compile without the cache gives.
backup=$(mktemp)
cp -p "$header" "$backup"
trap 'cp -p "$backup" "$header"; touch "$header"; rm -f "$backup"' EXIT
probe "$RANDOM$RANDOM"
(ninja -C "$build" "$object" >"$backup.log" 2>&1 || true) &
sleep 1
probe "$RANDOM$RANDOM"
wait
raced=$(digest)
touch "$header"
fresh=$(CCACHE_RECACHE=1 digest)
noticed=no
grep -q "changed while" "$backup.log" && noticed=yes
rm -f "$backup.log"
cp -p "$backup" "$header"; touch "$header"; rm -f "$backup"; trap - EXIT
ninja -C "$build" "$object" >/dev/null
echo "header saved during the compile (the launcher noticed: $noticed): $raced, compiled again without the cache: $fresh"
case " $raced $fresh " in *" build-failed "*) echo "FAIL: a build after a save during the compile failed"; exit 1 ;; esac
[ "$raced" = "$fresh" ] || { echo "FAIL: a header saved during its precompiled header's compile left an object of its old bytes"; exit 1; }
echo "ok: a header saved while it was compiled gave the object of its new bytes"

# The second checkout.
second=$(mktemp -d)
trap 'rm -rf "$second"' EXIT
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$second"
(cd "$second" && cmake --preset "$preset" >/dev/null) || { echo "FAIL: the second checkout did not configure"; exit 1; }
cache_log="$second/ccache.log"
in_second() { (cd "$second" && CCACHE_LOGFILE="$cache_log" ninja -C "$build" "$object" >/dev/null 2>&1 && sha1sum "$build/$object" | cut -d' ' -f1) || echo "build-failed"; }
# Only the unit's own lookup counts: its precompiled header is made first.
(cd "$second" && ninja -C "$build" "${pch#"$build"/}" >/dev/null 2>&1)
: >"$cache_log"
first=$(in_second)
[ "$first" = "$original" ] || { echo "FAIL: the second checkout's first build gave $first, not this checkout's $original"; exit 1; }
grep -q "Result: direct_cache_hit" "$cache_log" || { echo "FAIL: the second checkout's unit was no direct hit on this checkout's entry"; exit 1; }
index=0
for edited in "$header" Source/Engine/Core/Async/GameThreadTasks.h; do
  index=$((index + 1))
  cp -p "$edited" "$second/$edited.orig"
  printf '\n[[maybe_unused]] __attribute__((used)) static const int QuillarkOtherCheckoutProbe%s = 1;\n' "$index" >> "$second/$edited"
  edit=$(in_second)
  mv "$second/$edited.orig" "$second/$edited"; touch "$second/$edited"
  rm -f "$build/$object"
  ours=$(digest)
  echo "second checkout with $edited edited: $edit; this checkout, unedited: $ours"
  case "$edit" in build-failed | "$original") echo "FAIL: an edit of $edited in the second checkout did not give it a new object"; exit 1 ;; esac
  [ "$ours" = "$original" ] || { echo "FAIL: this checkout's object changed with the second checkout's edit of $edited"; exit 1; }
  back=$(in_second)
  [ "$back" = "$original" ] || { echo "FAIL: restoring $edited in the second checkout gave $back, not $original"; exit 1; }
done
echo "ok: a second checkout hit this one's entry directly, and an edit there rebuilt its own object only"
