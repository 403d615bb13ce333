#!/usr/bin/env bash
# scripts/run's project folder belongs to the user: a new folder is made from the built
# sample, whole, with the user's usual folder mode; a second run refreshes the programs
# and overwrites nothing of the project; a folder that holds no project is refused.
# Nothing is started (--no-start), but for a stand-in of wine-run at the end: with a
# display the Wine desktop takes its size.
# Usage: run_project_test.sh REPOSITORY WIN64_BUILD GAME_EXE EDITOR_EXE VOX_DLL
# (the last three as the build made them, which scripts/run must find)
set -uo pipefail
root=$1 build=$2
built=("$3" "$4" "$5")
fails=0
fail() {
  echo "FAIL $*"
  fails=$((fails + 1))
}

tmp=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$tmp"' EXIT
run() { KORVANE_RUN_BUILT=$build DISPLAY= "$root/scripts/run" "$@" >"$tmp/out" 2>&1; }
sample=$build/sample

# A new folder, named relative to the caller and with a space in its name.
mkdir "$tmp/caller"
if ! (cd "$tmp/caller" && umask 027 && run --no-start "../My Game"); then
  cat "$tmp/out"
  fail "scripts/run --no-start on a new folder failed"
fi
dir="$tmp/My Game"
for part in data default bmp e_bmp e_data wave bgm; do
  [ -d "$dir/$part" ] || fail "the new folder has no $part/"
  diff -r "$sample/$part" "$dir/$part" >/dev/null || fail "$part/ is not the sample's"
done
[ -f "$dir/e_data/EditConfig.dat" ] || fail "no e_data/EditConfig.dat"
[ -n "$(find "$dir/e_bmp" -name '*.bmp')" ] || fail "e_bmp/ holds no bitmap"
for f in "${built[@]}"; do cmp -s "$f" "$dir/$(basename "$f")" || fail "$(basename "$f") is not the built one"; done
[ ! -e "$dir/.korvane-sample" ] || fail "the generator's marker was copied: the folder would count as its to replace"
[ -z "$(find "$tmp" -maxdepth 1 -name '.korvane-new.*')" ] || fail "a making folder was left behind"
mode=$(stat -c %a "$dir")
[ "$mode" = 750 ] && [ "$(stat -c %a "$dir/data")" = 750 ] ||
  fail "the new folder has mode $mode and data/ $(stat -c %a "$dir/data"), not the umask's 750"

# The user's work, a stale program and an editor bitmap an older run did not copy.
stage=$(find "$dir/data/stg4" -name 'c01-1.*')
printf 'mine' >"$stage"
printf 'mine' >"$dir/e_data/EditConfig.dat"
mkdir -p "$dir/user_data" && printf 'save' >"$dir/user_data/slot"
printf 'old' >"$dir/Game.exe"
lost=$(find "$dir/e_bmp" -name '*.bmp' -print -quit)
rm "$lost"
if ! run --no-start "$dir"; then
  cat "$tmp/out"
  fail "scripts/run --no-start on an existing folder failed"
fi
[ "$(cat "$stage")" = mine ] || fail "the changed stage was overwritten"
[ "$(cat "$dir/e_data/EditConfig.dat")" = mine ] || fail "the editor configuration was overwritten"
[ "$(cat "$dir/user_data/slot")" = save ] || fail "the player's file was touched"
cmp -s "$dir/Game.exe" "${built[0]}" || fail "Game.exe was not refreshed"
cmp -s "$lost" "$sample/e_bmp/${lost#"$dir/e_bmp/"}" || fail "a missing editor bitmap was not added"

# An empty folder is a new one; a folder of other files is no project and is left alone.
mkdir "$tmp/empty"
run --no-start "$tmp/empty" && [ -d "$tmp/empty/data" ] || fail "an empty folder was not made a project"
mkdir "$tmp/notes" && printf 'mine' >"$tmp/notes/notes.txt"
if run --no-start "$tmp/notes"; then fail "a folder without a project was taken"; fi
grep -q "holds no project" "$tmp/out" || fail "the refusal does not say why: $(cat "$tmp/out")"
[ "$(ls -A "$tmp/notes")" = notes.txt ] || fail "the refused folder was written into"

# Starting: in the project folder, with the player's settings made once; with a display
# no time limit unless one is asked for, without one wine-run's.
cat >"$tmp/wine-run" <<'EOF'
#!/usr/bin/env bash
echo "$PWD|${KORVANE_WINE_DISPLAY:-}|$*" >>"$RECORD"
EOF
chmod +x "$tmp/wine-run"
export RECORD=$tmp/record
start() {
  KORVANE_RUN_BUILT=$build KORVANE_RUN_WINE=$tmp/wine-run "$root/scripts/run" "$@" >"$tmp/out" 2>&1 ||
    fail "scripts/run $* failed: $(cat "$tmp/out")"
}
unset KORVANE_WINE_TIMEOUT
# A person's display of 1000x700 (a virtual one here).
mkfifo "$tmp/displayfd"
Xvfb -displayfd 7 -screen 0 1000x700x24 -nolisten tcp 7>"$tmp/displayfd" >/dev/null 2>&1 &
xvfb=$!
n="" && read -r -t 60 n <"$tmp/displayfd"  # returns once Xvfb is up; the limit only ends a start that failed
[ -n "$n" ] || fail "no display for the test"
DISPLAY=:$n start "$dir"
grep -q 'WindowMode=1' "$dir/System.ini" || fail "no System.ini for a window was made"
printf 'Direct3D=0\r\nExit\r\n' >"$dir/System.ini"
DISPLAY=:$n KORVANE_WINE_TIMEOUT=50 start --editor "$dir"
DISPLAY= start "$dir"
unset DISPLAY
start "$dir"
# The build folder named relative to the caller, as the README does from the checkout:
# the program starts in the project folder, so the prefix must be named whole.
(cd "$tmp/caller" &&
  KORVANE_RUN_BUILT=$(realpath --relative-to=. "$build") KORVANE_RUN_WINE=$tmp/wine-run \
    "$root/scripts/run" --editor "$dir" >"$tmp/out" 2>&1) ||
  fail "scripts/run with a relative build folder failed: $(cat "$tmp/out")"
whole=$(cd "$build" && pwd)
expected="$dir|:$n|--prefix $build/playprefix --timeout 0 --screen 1000x700 Game.exe
$dir|:$n|--prefix $build/playprefix --timeout 50 --screen 1000x700 Editor.exe
$dir||--prefix $build/playprefix --timeout 300 Game.exe
$dir||--prefix $build/playprefix --timeout 300 Game.exe
$dir||--prefix $whole/playprefix --timeout 300 Editor.exe"
[ "$(cat "$RECORD")" = "$expected" ] || fail "the programs were started as
$(cat "$RECORD")
and not as
$expected"
[ "$(cat "$dir/System.ini")" = "$(printf 'Direct3D=0\r\nExit\r\n')" ] || fail "the player's System.ini was replaced"

# wine-run takes a desktop size of WIDTHxHEIGHT only, and says so before it starts anything.
"$root/scripts/wine-run" --prefix "$tmp/prefix" --screen 1000 Game.exe >"$tmp/out" 2>&1
[ $? = 2 ] && grep -q "takes WIDTHxHEIGHT" "$tmp/out" && [ ! -e "$tmp/prefix.run" ] ||
  fail "wine-run took the size 1000: $(cat "$tmp/out")"

# A prefix named relative to the folder wine-run starts in is that folder's: Wine takes
# whole names only. Stand-ins of Wine's tools record the prefix they are given.
mkdir "$tmp/tools"
cat >"$tmp/tools/wine64" <<'EOF'
#!/usr/bin/env bash
echo "$WINEPREFIX" >>"$RECORD"
mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/system.reg"
EOF
printf '#!/usr/bin/env bash\n' >"$tmp/tools/wineserver"
chmod +x "$tmp/tools/wine64" "$tmp/tools/wineserver"
: >"$RECORD"
(cd "$tmp/caller" && KORVANE_WINE_TOOLS=$tmp/tools KORVANE_WINE_DISPLAY=:$n \
  "$root/scripts/wine-run" --prefix rel/prefix --timeout 60 Editor.exe >"$tmp/out" 2>&1) ||
  fail "wine-run on a relative prefix failed: $(cat "$tmp/out")"
[ -s "$RECORD" ] && ! grep -vqxF "$tmp/caller/rel/prefix" "$RECORD" ||
  fail "Wine was given the prefixes $(cat "$RECORD"), not $tmp/caller/rel/prefix"

[ $fails = 0 ] && echo "scripts/run makes a project folder once and keeps it"
exit $((fails > 0))
