#!/usr/bin/env bash
# README's folder table names the tree as it is: every folder it names in full exists,
# every folder of the code (common, model, editor, game, tools, bench) is named, and
# every test folder is named or carries the name of the source folder it tests
# (`tests/game_play/` tests `game/play/`, a `_win` suffix for the Windows side).
# Usage: readme_folders_test.sh path/to/repository path/to/README.md
set -uo pipefail
root=$1 readme=$2
fails=0

fail() {
  echo "FAIL $*"
  fails=$((fails + 1))
}

table=$(awk '/^## Folders/ { on = 1; next } on && /^## / { exit } on && /^\|/' "$readme")
[ -n "$table" ] || fail "README has no folder table under \"## Folders\""
cd "$root" || exit 2

# Names in backticks that start at a top folder of the repository; names relative to
# a row's folder (`scene/`) are that row's business.
named=$(grep -oE '`[a-z_]+(/[a-z_*]+)*/`' <<<"$table" | tr -d '`' | sort -u |
  while read -r n; do [ -d "${n%%/*}" ] && echo "$n"; done)

for n in $named; do
  if [[ $n == *'*'* ]]; then
    compgen -G "$n" >/dev/null || fail "README names $n, which matches no folder"
  else
    [ -d "$n" ] || fail "README names $n, which is not a folder of the tree"
  fi
done

# A folder counts as named when the table names it or a pattern of it (`game/play/*/`).
is_named() {
  local n
  for n in $named; do
    # shellcheck disable=SC2053
    [[ $1/ == $n ]] && return 0
  done
  return 1
}

# Folders that hold a file of their own (not only sub-folders).
while IFS= read -r -d '' d; do
  d=${d#./}
  find "$d" -maxdepth 1 -type f | grep -q . || continue
  is_named "$d" || fail "$d/ holds files but README's folder table does not name it"
done < <(find common model editor game tools bench -mindepth 1 -type d -print0 2>/dev/null)

# The source folder a test folder's name says it tests: game_app_win -> game/app/win,
# else game/app; a folder below it (tests/game_play/scene) -> that source folder's own.
source_of() {
  local t=${1#tests/} top rest s
  top=${t%%/*}
  rest=${t#"$top"}
  for s in "${top//_//}" "$(sed 's/_win$//' <<<"$top" | tr _ /)"; do
    [ -d "$s$rest" ] && { echo "$s$rest"; return 0; }
  done
  return 1
}

while IFS= read -r -d '' d; do
  d=${d#./}
  is_named "$d" && continue
  # Below a folder the table names, a folder is that folder's business.
  parent=${d%/*}
  [ "$parent" != tests ] && is_named "$parent" && continue
  source_of "$d" >/dev/null ||
    fail "$d/ is not named in README's folder table and tests no folder of that name"
done < <(find tests -mindepth 1 -type d -print0)

[ $fails = 0 ] && echo "README's folder table matches the tree"
exit $((fails > 0))
