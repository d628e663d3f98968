#!/usr/bin/env bash
# Runs the host end to end: quillark <args...> must exit with <expected exit code> and print a
# line matching each <pattern>. Usage: check_host_run.sh HOST CODE "pattern;pattern" args...
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
[ $# -ge 3 ] || { echo "Usage: check_host_run.sh HOST CODE \"pattern;pattern\" args... (HOST may be \"\" for $default_host)"; exit 2; }
host="${1:-$default_host}"; expected="$2"; patterns="$3"; shift 3
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
output="$("$host" -saveddir="$workdir/Saved" "$@" 2>&1)"
code=$?
echo "$output"
if [ "$code" -ne "$expected" ]; then
  echo "exit code $code, expected $expected"
  exit 1
fi
IFS=';' read -ra wanted <<< "$patterns"
for p in "${wanted[@]}"; do
  if ! grep -qE -- "$p" <<< "$output"; then
    echo "missing output: $p"
    exit 1
  fi
done
