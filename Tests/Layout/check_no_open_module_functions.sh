#!/usr/bin/env bash
# check_no_open_module_functions.sh BIN LIBRARY...: fails when one of the LIBRARIES in BIN leaves a
# function it defines itself to the loader (a dynamic relocation that names it: a call through the
# PLT, an address read from the global offset table). The libraries bind their own functions when
# they link; only data stays open, so a function left open is one the loader looks up at start and
# every call pays a jump for.
set -euo pipefail
bin=$1
shift
status=0
for library in "$@"; do
  functions=$(readelf -W --dyn-syms "$bin/$library" | awk '$4 == "FUNC" && $7 != "UND" { print $8 }' \
    | sed 's/@.*//' | sort -u)
  [ -n "$functions" ] || { echo "no functions read from $library"; exit 1; }
  open=$(readelf -rW "$bin/$library" | awk 'NF >= 5 && $3 ~ /^R_X86_64_(JUMP_SLOT|GLOB_DAT|64)$/ { print $5 }' \
    | sed 's/@.*//' | sort -u | comm -12 - <(echo "$functions") || true)
  if [ -n "$open" ]; then
    echo "$library leaves $(echo "$open" | wc -l) of its own functions to the loader: $(echo "$open" | head -5 | tr '\n' ' ')"
    status=1
  fi
done
exit $status
