#!/usr/bin/env bash
# The Private/ include check on small trees: each case is one include from one file and whether
# the check must pass it. Usage: check_private_rule_cases.sh <check script>
set -euo pipefail
check="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# including file | included path | expected exit code
cases=(
  "Source/Plugins/Foo/Foo.cpp|Private/FooImpl.h|0"
  "Source/Plugins/Foo/Private/FooImpl.cpp|Private/FooImpl.h|0"
  "Source/Plugins/Foo/Private/FooImpl.cpp|FooImpl.h|0"
  "Source/Plugins/Bar/Bar.cpp|Private/FooImpl.h|1"
  "Source/Plugins/Bar/Private/Bar.cpp|Private/FooImpl.h|1"
  "Source/Quillark/Game/Thing.cpp|Private/Secret.h|1"
  "Source/Nimbrel/Client.h|Engine/Private/Secret.h|1"
  "Source/Quillark/Game/Thing.cpp|Engine/World.h|0"
  "Source/Host/HostApplication.cpp|Private/Secret.h|1"
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file path expected <<<"$entry"
  tree="$tmp/tree"
  rm -rf "$tree"
  mkdir -p "$tree/Source/Plugins/Foo/Private" "$tree/Source/Engine/Engine/Private" "$tree/Source/Quillark" "$tree/Source/Nimbrel" "$tree/Source/Host"
  touch "$tree/Source/Plugins/Foo/Private/FooImpl.h" "$tree/Source/Engine/Engine/Private/Secret.h"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "CoreMinimal.h"\n#include "%s"\n' "$path" >"$tree/$file"
  status=0
  bash "$check" "$tree" >/dev/null || status=$?
  if [ "$status" != "$expected" ]; then
    echo "$file including $path: exit $status, expected $expected"
    failed=1
  fi
done
exit $failed
