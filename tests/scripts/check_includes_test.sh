#!/usr/bin/env bash
# The include check on small planted trees: each wrong include is named with
# its file and line, and what the rules allow passes.
# Usage: check_includes_test.sh path/to/check-includes
set -uo pipefail
check=$1
fails=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # file, lines...
  mkdir -p "$tree/${1%/*}"
  local f=$1
  shift
  printf '%s\n' "$@" >"$tree/$f"
}

fresh() {
  rm -rf "${tree:?}"/*
  plant common/wintypes.h '#pragma once' '#ifdef _WIN32' '#include <windows.h>' '#endif'
  plant common/cstring.h '#pragma once' '#include <string>'
  plant common/win/dialog.h '#pragma once' '#include <windows.h>' '#include "common/cstring.h"'
  plant model/record.h '#pragma once' '#include "common/wintypes.h"' '// #include <windows.h> stays a comment'
  plant model/x.h '#pragma once' '#include "record.h"'
  plant editor/core/state.h '#pragma once' '#include "model/record.h"' '#include "common/cstring.h"'
  plant editor/controls/list.h '#pragma once' '#include "common/win/dialog.h"'
  plant editor/app/frame.cpp '#include <windows.h>' '#include "editor/core/state.h"' '#include "editor/controls/list.h"'
  plant game/seam/draw.h '#pragma once' '#include <cstdint>'
  plant game/play/scene.cpp '#include "game/seam/draw.h"' '#include "model/record.h"'
  plant game/platform/ddlayer.h '#pragma once' '#include <ddraw.h>' '#include <d3d9.h>'
  plant game/app/win/main.cpp '#include <windows.h>' '#include "editor/controls/list.h"' '#include "game/platform/ddlayer.h"'
  plant game/app/scenes.cpp '#include "game/play/scene.cpp"' '#include "game/seam/draw.h"'
}

expect() {  # want (pass|fail), expected line or "", label
  local want=$1 line=$2 label=$3 out rc
  out=$("$check" "$tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL $label: the check failed on an allowed tree:"; echo "$out"; fails=$((fails + 1))
  elif [ "$want" = fail ] && [ $rc -ne 1 ]; then
    echo "FAIL $label: the check passed (rc $rc) a planted wrong include:"; echo "$out"; fails=$((fails + 1))
  elif [ -n "$line" ] && ! grep -qF -- "$line" <<<"$out"; then
    echo "FAIL $label: no line '$line' in:"; echo "$out"; fails=$((fails + 1))
  fi
}

fresh
expect pass "" "a clean tree"

# file | include line (planted as line 2) | what the report names
cases=(
  'common/a.cpp|#include <windows.h>|common/a.cpp:2: <windows.h>'
  'common/a.cpp|  #  include   <WinUser.h>|common/a.cpp:2: <WinUser.h>'
  'common/a.cpp|#include "model/record.h"|common/a.cpp:2: "model/record.h" - common/'
  'common/win/a.cpp|#include "editor/core/state.h"|common/win/a.cpp:2: "editor/core/state.h" - common/'
  'model/a.cpp|#include "common/win/dialog.h"|model/a.cpp:2: "common/win/dialog.h" - a portable'
  'model/a.h|#include "editor/core/state.h"|model/a.h:2: "editor/core/state.h" - model/'
  'model/a.cpp|#include "game/seam/draw.h"|model/a.cpp:2: "game/seam/draw.h" - model/'
  'editor/core/a.cpp|#include <d3d9.h>|editor/core/a.cpp:2: <d3d9.h>'
  'editor/core/a.cpp|#include "editor/controls/list.h"|editor/core/a.cpp:2: "editor/controls/list.h" - a portable'
  'game/data/a.cpp|#include <ddraw.h>|game/data/a.cpp:2: <ddraw.h>'
  'game/play/a.cpp|#include "game/platform/ddlayer.h"|game/play/a.cpp:2: "game/platform/ddlayer.h" - a portable'
  'game/expr/a.cpp|#include <windows.h>|game/expr/a.cpp:2: <windows.h>'
  'game/seam/a.h|#include "common/win/dialog.h"|game/seam/a.h:2: "common/win/dialog.h"'
  'game/app/a.cpp|#include <mmsystem.h>|game/app/a.cpp:2: <mmsystem.h>'
  'game/app/win/a.cpp|#include "editor/app/frame.cpp"|game/app/win/a.cpp:2: "editor/app/frame.cpp" - game/'
  'game/platform/a.cpp|#include "editor/core/state.h"|game/platform/a.cpp:2: "editor/core/state.h" - game/'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file inc named <<<"$c"
  plant "$file" '// planted' "$inc"
  expect fail "$named" "$file: $inc"
  rm "$tree/$file"
done
expect pass "" "the clean tree again"

# A tree without the game's folders yet is checked all the same.
fresh
rm -rf "${tree:?}/game"
expect pass "" "no game folder"
plant model/b.cpp '#include <windows.h>'
expect fail "model/b.cpp:1: <windows.h>" "no game folder, a wrong include"

if [ $fails -ne 0 ]; then
  echo "$fails include check case(s) failed"
  exit 1
fi
echo "include check: every planted case caught"
