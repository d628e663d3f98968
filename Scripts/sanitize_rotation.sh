#!/usr/bin/env bash
# Prints the test executables a CI run checks under the sanitizers, one a line: the fixed subset
# of the "sanitize-ci" preset, then a turn of the others. The others are taken in turns of
# QUILLARK_SANITIZE_TURNS (4) by the number of commits on HEAD, so every test executable is run
# sanitized at least once every four landings and a report cannot stay hidden for long; the
# whole suite sanitized at once would take a 2-core CI run too close to its time limit.
# Run from a configured sanitize build: Scripts/sanitize_rotation.sh [turn]
set -euo pipefail
cd "$(dirname "$0")/.."
build="build/sanitize"
[ -f "$build/CTestTestfile.cmake" ] || { echo "configure $build first (cmake --preset sanitize)" >&2; exit 2; }
turns="${QUILLARK_SANITIZE_TURNS:-4}"
turn="${1:-$(($(git rev-list --count HEAD) % turns))}"
fixed=$(python3 -c 'import json; d=json.load(open("CMakePresets.json")); print("\n".join(next(p for p in d["buildPresets"] if p["name"] == "sanitize-ci")["targets"]))')
echo "$fixed"
# The host's process tests need the host built sanitized as well and run on the wall clock:
# they stay in the unsanitized suite ("RunsAlone" names two of them, not an executable).
ctest --test-dir "$build" --print-labels | sed -n 's/^  *//p' | grep -v -x -F "$fixed" | grep -v -x -E 'HostTests|RunTests|RunsAlone' | LC_ALL=C sort |
  awk -v turns="$turns" -v turn="$turn" '(NR - 1) % turns == turn'
