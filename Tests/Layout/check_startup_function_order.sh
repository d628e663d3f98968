#!/usr/bin/env bash
# check_startup_function_order.sh BIN ORDER LIBRARY...: fails when the functions of the ORDER list
# (cmake/StartupFunctionOrder.txt, those a start runs) that one of the LIBRARIES in BIN defines are
# not packed together: the span from the first to the end of the last of them is more than twice
# their sizes summed (spread over the library, as where each unit's functions stay in one section
# or the list is not read, the span is most of the library's code).
set -euo pipefail
bin=$1
order=$2
shift 2
status=0
for library in "$@"; do
  path="$bin/$library"
  [ -f "$path" ] || { echo "$library not found in $bin"; exit 1; }
  read -r listed bytes span < <(nm -S -t d --defined-only "$path" | awk -v order="$order" '
    BEGIN { while ((getline name < order) > 0) wanted[name] = 1 }
    NF == 4 && ($3 == "t" || $3 == "T" || $3 == "W" || $3 == "w") && ($4 in wanted) && !($4 in done) {
      done[$4] = 1
      start = $1 + 0; size = $2 + 0
      if (n == 0 || start < low) low = start
      if (n == 0 || start + size > high) high = start + size
      n++; total += size
    }
    END { printf "%d %d %d\n", n, total, high - low }')
  if [ "$listed" -lt 10 ]; then
    echo "$library defines only $listed of the listed functions"
    status=1
  elif [ "$span" -gt $((2 * bytes)) ]; then
    echo "$library spreads its $listed start-up functions ($bytes bytes) over $span bytes"
    status=1
  fi
done
exit $status
