#!/bin/sh
# The compiler launcher: runs the compile ("$@": ccache, the compiler and its arguments).
#
# Before a precompiled header is made (gcc's .gch, clang's .pch), the one it replaces is
# removed. ccache would otherwise take the old file for a precompiled header this compile uses
# and key the result by the old file's bytes rather than by the headers it is made from: a
# checkout holding the same old file but other headers was then handed a precompiled header of
# headers it does not have (a header of a rebased or edited checkout "redefined" against itself).
#
# Clang's precompiled header needs two more steps to be shared between checkouts:
# - clang is handed it through "-Xclang <path>" pairs, which ccache passes on untouched: a path
#   inside the checkout (CCACHE_BASEDIR) is made relative to the build folder, as ccache makes
#   every other path, so that two checkouts hash and preprocess alike;
# - a .pch holds the absolute paths of the headers it was made from, so its bytes differ between
#   checkouts and every unit using it would miss. ccache keys those units by "<pch>.sum" instead
#   (pch_external_checksum), written here from what the header is made of: the compile's
#   arguments and the name and bytes of every header its dependency file lists, all relative to
#   the checkout. The .pch itself is never taken from the cache (ccache does not in preprocessor
#   mode), so each checkout compiles with one made from its own headers.
#
# gcc's .gch is keyed the same way, for speed: without a .sum ccache hashes the whole .gch (about
# 100 MB for the game module's) twice for every unit that uses it, which was most of the time of
# a warm build's cache hit (0.55 of 0.7 s).
#
# The cache looks a unit up by its source and arguments first (ccache's direct mode), without
# running the preprocessor, which was most of what a warm hit still cost (0.13 of 0.17 CPU-s). Its
# record of the headers a unit read holds them relative to the build folder, so it is only valid
# between checkouts if nothing the compiler is given names a checkout by its absolute path:
# - a unity source of CMake's includes its sources by absolute path, so its bytes differ between
#   checkouts and no fresh checkout would ever hit. The compiler is given a copy beside it
#   ("unity_N_cxx.rel.cxx") that names them relative to the checkout, found through -idirafter
#   (searched after every other folder). __FILE__ of those sources and of the headers then reads
#   "Source/...", as before, through a prefix map relative to the build folder;
# - clang's .pch holds the absolute paths of the headers it was made from, and clang checks them
#   when a unit uses it: one from another checkout would name that checkout's headers. It is
#   made without the direct mode, so never taken from the cache (as above).
# Scripts/check_ccache_rebuild.sh checks a header edit in one checkout beside another's cache.
previous=
output=
depfile=
relative_root=
[ -z "${CCACHE_BASEDIR:-}" ] || relative_root=$(realpath -m --relative-to=. "$CCACHE_BASEDIR")
count=$#
while [ "$count" -gt 0 ]; do
  argument=$1
  shift
  count=$((count - 1))
  case "$previous" in
    -o)
      output=$argument
      case "$argument" in
        *.gch | *.pch) rm -f "$argument" "$argument.sum" ;;
      esac
      ;;
    -MF) depfile=$argument ;;
  esac
  if [ -n "$relative_root" ]; then
    case "$previous:$argument" in
      -Xclang:"$CCACHE_BASEDIR"/*) argument=$(realpath -m --relative-to=. "$argument") ;;
      # ccache hands the compiler every other path relative to the build folder.
      *:-fmacro-prefix-map="$CCACHE_BASEDIR"/=) argument=-fmacro-prefix-map="$relative_root"/= ;;
      -c:*/Unity/unity_*_cxx.cxx | -c:*/Unity/unity_*_c.c)
        relative_source="${argument%.*}.rel.${argument##*.}"
        sed "s|^#include \"$CCACHE_BASEDIR/|#include \"|" "$argument" >"$relative_source.tmp" &&
          mv -f "$relative_source.tmp" "$relative_source" || exit 1
        set -- "$@" -idirafter "$relative_root"
        argument=$relative_source
        ;;
    esac
  fi
  set -- "$@" "$argument"
  previous=$argument
done
case "$output" in
  *.pch) export CCACHE_NODIRECT=1 ;;
  *.gch) ;;
  *) exec "$@" ;;
esac

# The headers the compile read, one a line, from its dependency file.
read_headers() {
  sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d'
}

# A header saved while its precompiled header compiles (an editor's save during a build) leaves
# a precompiled header of the old bytes that is newer than the header, so the build tool takes
# it as up to date; the checksum below would be of the new bytes, and every unit using it would
# be compiled, and cached, against the old header. So the compile starts after a stamp; when a
# header it read is newer than the stamp, its output is thrown away and it runs once more, and a
# header still changing then fails it, to be built again. (A plain unit is not checked: its own
# object is all such a save can leave stale, and the check would cost every unit a few ms.)
compile() {
  stamp=$(mktemp "${TMPDIR:-/tmp}/quillark-pch.XXXXXX") || exit 1
  "$@" || { status=$?; rm -f "$stamp"; return "$status"; }
  changed=
  if [ -n "$depfile" ] && [ -f "$depfile" ]; then
    for header in $(read_headers); do
      if [ "$header" -nt "$stamp" ]; then changed=$header; break; fi
    done
  fi
  rm -f "$stamp"
  [ -z "$changed" ] && return 0
  rm -f "$output" "$output.sum"
  echo "$changed changed while $output was compiled" >&2
  return 75
}
compile "$@"
status=$?
if [ "$status" -eq 75 ]; then
  echo "compiling $output again" >&2
  compile "$@"
  status=$?
  [ "$status" -ne 75 ] || echo "a header is still changing: build again" >&2
fi
[ "$status" -eq 0 ] || exit "$status"
# One line a header, "<path relative to the checkout> <sha256>  -"; a precompiled header is made
# of several hundred headers, so each tool runs once over all of them, not once a header.
if [ -n "$depfile" ] && [ -f "$depfile" ] && [ -n "${CCACHE_BASEDIR:-}" ]; then
  headers=$(read_headers)
  {
    printf '%s\n' "$@" | sed "s|$CCACHE_BASEDIR|.|g"
    printf '%s\n' "$headers" | xargs -d '\n' realpath -m -- | sed "s|^$CCACHE_BASEDIR/||" >"$output.names"
    printf '%s\n' "$headers" | xargs -d '\n' sha256sum -- | sed 's/ .*/  -/' | paste -d ' ' "$output.names" -
    rm -f "$output.names"
  } | sha256sum > "$output.sum"
fi
