#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the shot, sword, summon, flow operation, stage clear,
# game wait, message, warp and target dialogs from the win64 build, written by the
# disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT_DIR="Z:$(printf '%s' "$work" | tr / '\\')" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='CmdDialogScreens.*'
for name in cmd_shot cmd_sword cmd_block_summon cmd_chara_summon cmd_item_summon cmd_flow_op cmd_stage_clear \
  cmd_game_wait cmd_message cmd_warp cmd_target; do
  "$root/scripts/bmp-to-png" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
