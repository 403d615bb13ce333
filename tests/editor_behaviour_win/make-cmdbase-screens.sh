#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the command chooser and the wait, movement, turn and
# jump dialogs from the win64 build, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='CmdScreenshot.*'
for name in cmd_select cmd_wait cmd_line_move cmd_turnback_move cmd_circle_move cmd_rush_move cmd_homing_move \
  cmd_avoid_move cmd_move_disable cmd_turn cmd_jump; do
  python3 "$root/tests/editor_app/bmp2png.py" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
