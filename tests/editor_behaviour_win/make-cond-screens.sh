#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the key-condition dialog, the condition chooser and the
# condition kind pages from the win64 build, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='CondScreenshot.*'
for name in keycond cond_select cond_common_var cond_stage_var cond_chara_var cond_status cond_status2 \
  cond_status3 cond_distance; do
  python3 "$root/tests/editor_app/bmp2png.py" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
