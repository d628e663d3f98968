#!/usr/bin/env bash
# Game, plug-in and host code uses only the engine layer's public headers. A module's Private/ folder
# is its own machinery: a module may include its own Private/ headers, never another module's.
# Fails listing every #include of a Private/ header under Source/Quillark, Source/Nimbrel or
# Source/Plugins, or in the host (Source/Host), that does not resolve inside the including file's
# own module.
#
# Usage: check_no_private_includes.sh <source root>
set -euo pipefail
root="$1"
cd "$root"

# The module a file belongs to: Source/Plugins/<Name> for a plug-in, else Source/<Name>.
module_root() {
  case "$1" in
    Source/Plugins/*) echo "$1" | cut -d/ -f1-3 ;;
    *) echo "$1" | cut -d/ -f1-2 ;;
  esac
}

bad=""
while IFS= read -r hit; do
  file="${hit%%:*}"
  path=$(echo "$hit" | sed -E 's/.*#[[:space:]]*include[[:space:]]*[<"]([^">]*)[">].*/\1/')
  own=$(module_root "$file")
  # Found next to the including file or from its module's include root: its own header.
  if [ -f "$(dirname "$file")/$path" ] || [ -f "$own/$path" ]; then
    continue
  fi
  bad+="$hit"$'\n'
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?Private/' \
  --include='*.h' --include='*.cpp' --include='*.inl' Source/Quillark Source/Nimbrel Source/Plugins Source/Host || true)

if [ -n "$bad" ]; then
  echo "Game, plug-in and host code includes engine Private/ headers:"
  printf '%s' "$bad"
  exit 1
fi
