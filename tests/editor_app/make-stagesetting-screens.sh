#!/usr/bin/env bash
# Remakes docs/screens/stage_settings_{1,2,3}.png, the stage settings sheet's three pages,
# from the win64 build, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
winwork="Z:$(printf '%s' "$work" | tr / '\\')"
KORVANE_SHOT_DIR="$winwork" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_app/editor_app_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='StageSheetTest.DISABLED_Screenshots'
for n in 1 2 3; do
  "$root/scripts/bmp-to-png" "$work/stage_settings_$n.bmp" "$root/docs/screens/stage_settings_$n.png"
  echo "docs/screens/stage_settings_$n.png"
done
