#!/usr/bin/env bash
# Remakes docs/screens/chara_page1.png to chara_page3.png from the win64 build: the chara
# window's first three pages, written by their disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT_DIR="Z:$(printf '%s' "$work" | tr / '\\')" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/editor_app_win/editor_app_win_tests.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='CharaPagesOpened.DISABLED_Screenshots'
for name in chara_page1 chara_page2 chara_page3; do
  "$root/scripts/bmp-to-png" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
