#!/usr/bin/env bash
# Game and plug-in code uses only the engine layer's public headers: fails listing every
# #include of a Private/ header under Source/Quillark, Source/Nimbrel or Source/Plugins.
# A module's own Private/ folder is its own business, so Private/ folders there are not scanned.
set -euo pipefail
root="$1"
hits=$(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?Private/' \
  --include='*.h' --include='*.cpp' --include='*.inl' Source/Quillark Source/Nimbrel Source/Plugins \
  | grep -vE '^Source/[^:]*/Private/' || true)
if [ -n "$hits" ]; then
  echo "Game and plug-in code includes engine Private/ headers:"
  echo "$hits"
  exit 1
fi
