#!/usr/bin/env bash
# check_no_copied_module_data.sh BIN LIBRARY...: fails when an executable in BIN holds its own copy
# (a copy relocation) of data that one of the LIBRARIES in BIN defines. Those modules bind their
# own data when they link, so they would never see a value written to the copy, nor the copy one
# they write. Copies of typeinfo and vtables are left alone: they are never written.
set -euo pipefail
bin=$1
shift
defined=$(for library in "$@"; do nm -D --defined-only "$bin/$library" | awk '{ print $NF }'; done | sort -u)
[ -n "$defined" ] || { echo "no symbols read from $*"; exit 1; }
status=0
checked=0
for executable in "$bin"/*; do
  [ -f "$executable" ] && [ -x "$executable" ] || continue
  case "$executable" in *.so) continue ;; esac
  [ "$(head -c 4 "$executable" | tail -c 3)" = "ELF" ] || continue
  checked=$((checked + 1))
  copied=$(readelf -rW "$executable" | awk '$3 == "R_X86_64_COPY" { print $5 }' | sed 's/@.*//' \
    | grep -v '^_ZT[VIST]' | sort -u | comm -12 - <(echo "$defined") || true)
  if [ -n "$copied" ]; then
    echo "$(basename "$executable") copies data of a module: $(echo "$copied" | head -5 | tr '\n' ' ')"
    status=1
  fi
done
echo "$checked executables checked"
exit $status
