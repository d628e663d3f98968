#!/bin/sh
# ModuleSharedData.sh [--all-data] OUT OBJECT...: writes the dynamic list (ld --dynamic-list) of a
# library of modules, the symbols its objects define that stay open to the loader's search.
# By default (a module that binds its own data when it links: quillark_module OWN_DATA) that is
# only the weak data (the static locals of inline functions and their guards, the static members
# of templates), which every module defining it must share. With --all-data (a library of modules,
# quillark_module_library, whose data the host and tests copy: GEngine, GThreadPool, ...) it is
# every global data symbol; its functions stay bound to its own when it links, calls to them
# direct and none looked up at start. Typeinfo and vtables are left out: each module binds its own.
# The target's objects may name a precompiled header too, which is not one. A failed listing
# fails the link.
set -eu
if [ "${1-}" = "--all-data" ]; then
  # B bss, C common, D data, R read-only, V weak and u unique data (nm -P's letters for global
  # data; the lower-case local ones never reach the dynamic table).
  types='^[BCDRVu]$'
  shift
else
  types='^[Vu]$'
fi
out=$1
shift
objects=""
for object in "$@"; do
  case "$object" in *.o) objects="$objects $object" ;; esac
done
if [ -z "$objects" ]; then
  echo "ModuleSharedData.sh: no objects for $out" >&2
  exit 1
fi
# shellcheck disable=SC2086 # object paths hold no spaces
nm -P --defined-only $objects >"$out.symbols"
{
  echo '{'
  awk -v types="$types" 'NF >= 3 && $2 ~ types && $1 !~ /^_ZT[VIST]/ { print "  " $1 ";" }' "$out.symbols" | sort -u
  echo '};'
} >"$out.tmp"
rm -f "$out.symbols"
mv "$out.tmp" "$out"
