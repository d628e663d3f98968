#!/bin/sh
# The compiler launcher: runs the compile ("$@": ccache, the compiler and its arguments).
# Before a precompiled header is made (gcc's .gch, clang's .pch), the one it replaces is
# removed. ccache would otherwise take the old file for a precompiled header this compile uses
# and key the result by the old file's bytes rather than by the headers it is made from: a
# checkout holding the same old file but other headers was then handed a precompiled header of
# headers it does not have (a header of a rebased or edited checkout "redefined" against itself).
previous=
for argument in "$@"; do
  if [ "$previous" = "-o" ]; then
    case "$argument" in
      *.gch | *.pch) rm -f "$argument" ;;
    esac
  fi
  previous=$argument
done
exec "$@"
