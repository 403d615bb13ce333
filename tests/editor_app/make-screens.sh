#!/usr/bin/env bash
# Remakes docs/screens/ pictures of the value input, string input, progress and graphic
# picker windows from the win64 build, written by the disabled screenshot tests under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_app/editor_app_tests.exe" --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*'
KORVANE_SHOT="$winwork\\graphic_select.bmp" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_app_win/editor_app_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='Screenshot.DISABLED_GraphicPicker'
for name in value_input string_input progress graphic_select; do
  "$root/scripts/bmp-to-png" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
