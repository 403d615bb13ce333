#!/usr/bin/env bash
# Remakes the behaviour editors' pictures in docs/screens/ from the win64 build: each group's
# disabled screenshot tests write their pictures under Wine into one folder.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() {  # tests' filter, then the names of the pictures they write
  local filter=$1
  shift
  KORVANE_SHOT_DIR="Z:$(printf '%s' "$work" | tr / '\\')" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
    "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
    --gtest_filter="$filter"
  for name in "$@"; do
    "$root/scripts/bmp-to-png" "$work/$name.bmp" "$root/docs/screens/$name.png"
    echo "docs/screens/$name.png"
  done
}
shoot 'CmdScreenshot.*' cmd_select cmd_wait cmd_line_move cmd_turnback_move cmd_circle_move cmd_rush_move \
  cmd_homing_move cmd_avoid_move cmd_move_disable cmd_turn cmd_jump
shoot 'CmdDialogScreens.*' cmd_shot cmd_sword cmd_block_summon cmd_chara_summon cmd_item_summon cmd_flow_op \
  cmd_stage_clear cmd_game_wait cmd_message cmd_warp cmd_target
shoot 'CmdKindScreenshot.*' cmd_status cmd_status2 cmd_get_item cmd_graphic cmd_anime_set cmd_anime cmd_effect \
  cmd_chara_effect cmd_scr_effect cmd_picture cmd_screen_color cmd_back cmd_sound cmd_bgm cmd_code
shoot 'CondScreenshot.*' keycond cond_select cond_common_var cond_stage_var cond_chara_var cond_status cond_status2 \
  cond_status3 cond_distance
shoot 'ItemCmdTest.DISABLED_Screenshots' item_cmd_select item_flow_change
shoot 'FlowPageTest.DISABLED_Screenshots' flow_page flow_data_modal
