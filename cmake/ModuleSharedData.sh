#!/bin/sh
# ModuleSharedData.sh OUT OBJECT...: writes the dynamic list (ld --dynamic-list) of a module that
# binds its own data when it links (quillark_module): the data that stays open to the loader's
# search is only the weak data its objects define (the static locals of inline functions and
# their guards, the static members of templates), which every module defining it must share.
# Typeinfo and vtables are left out, as in ModuleDynamicSymbols.list: each module binds its own.
# The target's objects may name a precompiled header too, which is not one.
set -eu
out=$1
shift
objects=""
for object in "$@"; do
  case "$object" in *.o) objects="$objects $object" ;; esac
done
# shellcheck disable=SC2086 # object paths hold no spaces
nm -P --defined-only $objects >"$out.symbols"
{
  echo '{'
  awk 'NF >= 3 && ($2 == "V" || $2 == "u") && $1 !~ /^_ZT[VIST]/ { print "  " $1 ";" }' "$out.symbols" | sort -u
  echo '};'
} >"$out.tmp"
rm -f "$out.symbols"
mv "$out.tmp" "$out"
