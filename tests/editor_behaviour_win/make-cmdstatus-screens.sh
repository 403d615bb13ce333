#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the dialogs of command kinds 22 to 36 (status, state,
# item, graphic, animation, effect, picture, screen colour, background, sound, music and
# code) from the win64 build, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='CmdKindScreenshot.*'
for name in cmd_status cmd_status2 cmd_get_item cmd_graphic cmd_anime_set cmd_anime cmd_effect cmd_chara_effect \
  cmd_scr_effect cmd_picture cmd_screen_color cmd_back cmd_sound cmd_bgm cmd_code; do
  python3 "$root/tests/editor_app/bmp2png.py" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
