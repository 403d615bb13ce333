#!/usr/bin/env bash
# Remakes the scene pictures of docs/screens from the win64 build: the scene walk of
# game_app_win_tests runs under Wine with KORVANE_SHOT set, and its dumps become PNGs;
# the stage entries take the guide's message on either back end as the screen shows it.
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
KORVANE_SHOT_DIR="Z:$(printf '%s' "$work" | tr / '\\')" KORVANE_STAGE_ENTRIES=1 "$root/scripts/wine-run" \
  --prefix "$build/wineprefix" "$build/tests/game_app_win/game_app_win_tests.exe" --gtest_filter='StageEntry.*'
for name in message_d3d message_ddraw; do
  "$root/scripts/bmp-to-png" "$work/$name.bmp" "$root/docs/screens/$name.png"
  echo "docs/screens/$name.png"
done
