#!/usr/bin/env bash
# Remakes the scene pictures of docs/screens from the win64 build: the scene walk of
# game_app_win_tests runs under Wine with KORVANE_SHOT set, and its dumps become PNGs.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT="Z:$(printf '%s' "$work" | tr / '\\')" "$root/scripts/wine-run" --prefix "$build/wineprefix" \
  "$build/tests/game_app_win/game_app_win_tests.exe" --gtest_filter='GameScenes.*'
for name in title world_map map_menu options stage_select; do
  convert "$work/$name.bmp" -colors 256 "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
