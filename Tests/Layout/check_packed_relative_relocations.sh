#!/usr/bin/env bash
# check_packed_relative_relocations.sh BIN LIBRARY...: fails when one of the LIBRARIES in BIN keeps
# a relative relocation in its table of 24-byte entries instead of its packed table, or packs them
# without naming the C library's version the loader asks of a library that packs (then it would
# not load at all).
set -euo pipefail
bin=$1
shift
status=0
for library in "$@"; do
  path="$bin/$library"
  [ -f "$path" ] || { echo "$library not found in $bin"; exit 1; }
  # Each listing is read whole before it is searched: with pipefail, a search that stops at its
  # first match leaves readelf writing into a closed pipe, and the check would fail on a library
  # that is right (the game module's version listing is long enough for that).
  dynamic=$(readelf -dW "$path")
  versions=$(readelf -VW "$path")
  if ! grep -q '(RELR)' <<<"$dynamic"; then
    echo "$library has no packed relative relocations"
    status=1
  fi
  unpacked=$(readelf -rW "$path" | grep -c 'R_X86_64_RELATIVE' || true)
  if [ "$unpacked" -ne 0 ]; then
    echo "$library keeps $unpacked relative relocations unpacked"
    status=1
  fi
  if ! grep -q 'Name: GLIBC_ABI_DT_RELR' <<<"$versions"; then
    echo "$library packs its relocations without needing GLIBC_ABI_DT_RELR"
    status=1
  fi
done
exit $status
