#!/usr/bin/env bash
# Remakes the editor's pictures in docs/screens/ from the win64 build, each written by
# its disabled screenshot test under Wine: the stage window on the sample's first stage
# (editor_stage.png), and the same stage on the chara layer with both chara palettes and
# the group window (editor_chara_palettes.png).
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() {  # test name, picture name
  KORVANE_SHOT="Z:$(printf '%s' "$work/$2.bmp" | tr / '\\')" "$root/scripts/wine-run" \
    --prefix "$build/wineprefix" "$build/tests/editor_app_win/editor_app_win_tests.exe" \
    --gtest_also_run_disabled_tests --gtest_filter="Screenshot.DISABLED_$1"
  "$root/scripts/bmp-to-png" "$work/$2.bmp" "$root/docs/screens/$2.png"
  echo "docs/screens/$2.png"
}
shoot StageWindow editor_stage
shoot StageWithCharaPalettes editor_chara_palettes
