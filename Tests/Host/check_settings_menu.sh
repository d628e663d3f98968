#!/usr/bin/env bash
# The settings screen in the arena (Content/InputScripts/SettingsMenu.txt), opened by the console
# command at start: a shoulder to the next tab and back, Jump rebound to K on the keyboard page,
# two back-outs (page to left panel, then closed); the picture taken while it is up shows it.
# Usage: check_settings_menu.sh HOST CONTENTDIR
set -uo pipefail
source "$(dirname "$0")/check_common.sh" "$@"
host="${1:-$default_host}"; contentdir="${2:-$default_content}"
workdir="$(mktemp -d)"
trap 'keep_logs_on_failure "$workdir"' EXIT
"$host" -contentdir="$contentdir" -saveddir="$workdir/Saved" Arena -ExecCmds="EnableCheats; Quillark.UI.Open SystemMenu" \
  -InputScript="$contentdir/InputScripts/SettingsMenu.txt" -frames=600 >"$workdir/run.log" 2>&1
code=$?
fail() { grep -E 'Screens:|HighResShot:|UI:' "$workdir/run.log"; echo "$1"; exit 1; }
[ "$code" -eq 0 ] || { cat "$workdir/run.log"; echo "the run exited with $code"; exit 1; }
ui="$(grep -oE '(UI: .*|Screens: (push|pop) .*)' "$workdir/run.log")"
expected="Screens: push WBP_SystemSettingsMenu_C (paused)
UI: focus KeyboardTab
UI: SystemSettingsMenu tab 1
UI: focus GeneralTab
UI: SystemSettingsMenu tab 0
UI: focus KeyboardTab
UI: focus JumpKey
UI: preview Preview_KeyboardButtonMapping for JumpKey
UI: rebinding Jump (slot 0)
UI: Jump bound to K (slot 0)
UI: focus KeyboardTab
UI: SystemSettingsMenu closed
Screens: pop WBP_SystemSettingsMenu_C"
[ "$ui" = "$expected" ] || fail "expected the settings screen's lines above"
shot="$(find "$workdir/Saved/Screenshots" -name 'SettingsMenu*.svg' | head -n 1)"
[ -n "$shot" ] || fail "no picture was written"
grep -q 'WBP_SystemSettingsMenu_C' "$shot" || fail "the picture does not show the settings screen"
grep -q 'WBP_KeyBindingEntry_C JumpKey' "$shot" || fail "the picture does not show the keyboard page's Jump binding"
echo "$ui"
