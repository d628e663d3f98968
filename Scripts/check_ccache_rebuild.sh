#!/usr/bin/env bash
# Checks that the compiler cache never hands back a stale object when a header changes: edits a
# header every Core unit takes through the precompiled header, rebuilds one unit, and requires
# its object to change with each edit and to come back byte for byte when the header is restored
# (that last build is a cache hit). Run from a configured checkout: Scripts/check_ccache_rebuild.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
build="build/$preset"
header="Source/Engine/Core/CoreTypes.h"
object="Source/Engine/Core/CMakeFiles/Core.dir/Unity/unity_0_cxx.cxx.o"
[ -f "$build/build.ninja" ] || { echo "configure $build first (cmake --preset $preset)"; exit 2; }
git diff --quiet -- "$header" || { echo "$header has local changes; commit or stash them first"; exit 2; }
backup=$(mktemp)
cp -p "$header" "$backup"
restore() { cp -p "$backup" "$header"; touch "$header"; rm -f "$backup"; }
trap restore EXIT

digest() { ninja -C "$build" "$object" >/dev/null && sha1sum "$build/$object" | cut -d' ' -f1; }
probe() { cp -p "$backup" "$header"; printf '\n[[maybe_unused]] __attribute__((used)) static const int QuillarkCacheProbe = %s;\n' "$1" >> "$header"; }

original=$(digest)
probe 1; one=$(digest)
probe 2; two=$(digest)
restore; trap - EXIT
again=$(digest)
echo "original $original, probe 1 $one, probe 2 $two, restored $again"
[ "$one" != "$original" ] || { echo "FAIL: editing $header left the object as it was"; exit 1; }
[ "$two" != "$one" ] || { echo "FAIL: a second edit of $header left the object as it was"; exit 1; }
[ "$again" = "$original" ] || { echo "FAIL: restoring $header did not give back the original object"; exit 1; }
echo "ok: each header edit rebuilt the object, and the restored header gave the original back"
