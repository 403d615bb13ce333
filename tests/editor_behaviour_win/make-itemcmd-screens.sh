#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the item command chooser and the flow-change dialog
# from the win64 build, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_behaviour_win/editor_behaviour_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='ItemCmdTest.DISABLED_Screenshots'
for name in item_cmd_select item_flow_change; do
  python3 "$root/tests/editor_app/bmp2png.py" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
