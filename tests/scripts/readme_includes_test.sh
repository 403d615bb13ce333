#!/usr/bin/env bash
# README's paragraph on include directions says what the include check does: the
# same portable folders (those it leaves out too), every Windows-only runtime
# header it refuses, the rules between folders and the rule on resource scripts.
# Usage: readme_includes_test.sh path/to/check-includes path/to/README.md
set -uo pipefail
check=$1 readme=$2
fails=0

fail() {
  echo "FAIL $*"
  fails=$((fails + 1))
}

paragraph=$(awk '/^Include directions/ { on = 1 } on && /^$/ { exit } on' "$readme")
[ -n "$paragraph" ] || fail "README has no paragraph starting \"Include directions\""
flat=$(tr '\n' ' ' <<<"$paragraph")

# The folders of the check's portable(), those it excludes included.
script_folders=$(awk '/^portable\(\) \{/ { on = 1 } on && /^\}/ { exit } on' "$check" |
  grep -oE '[a-z_]+(/[a-z_]+)*/\*' | sed 's/\*$//' | sort -u)
[ -n "$script_folders" ] || fail "no folders found in the check's portable()"
# The folders the README names between "portable folders (" and the closing parenthesis.
list=$(sed -n 's/.*portable folders (\([^)]*\)).*/\1/p' <<<"$flat")
[ -n "$list" ] || fail "README names no list of portable folders"
readme_folders=$(grep -oE '`[a-z_]+(/[a-z_]+)*/`' <<<"$list" | tr -d '`' | sort -u)
missing=$(comm -23 <(echo "$script_folders") <(echo "$readme_folders"))
extra=$(comm -13 <(echo "$script_folders") <(echo "$readme_folders"))
[ -z "$missing" ] || fail "folders the check scans as portable but README does not name:" $missing
[ -z "$extra" ] || fail "folders README names as portable but the check does not scan:" $extra

# The Windows-only C runtime headers: the third group of windows_header().
runtime=$(awk '/^[[:space:]]+process\.h/ { on = 1 } on { print } on && /return 0/ { exit }' "$check" |
  grep -oE '[a-z_]+\.h' | sort -u)
[ -n "$runtime" ] || fail "no runtime headers found in the check"
for h in $runtime; do
  grep -qF "\`$h\`" <<<"$flat" || fail "README does not name the runtime header $h"
done
grep -qi 'windows-only' <<<"$flat" || fail "README does not state the Windows-only runtime headers rule"

# Resource scripts.
rule=$(grep -oE 'rule="a resource script includes no other resource script"' "$check")
[ -n "$rule" ] || fail "the check has no rule on resource scripts"
grep -qE '`\.rc`' <<<"$flat" && grep -q 'includes no other' <<<"$flat" ||
  fail "README does not state that a resource script (.rc) includes no other library's .rc"

# The rules between folders: README's clause on each folder the check holds back names
# every folder it refuses, or says "above it" where the check allows only the folder's own.
rules=0
body=$(awk '/^project_rule\(\) \{/ { on = 1 } on && /^\}/ { exit } on' "$check")
line_re='^[[:space:]]+([a-z_]+)/\*\) case \$to in ([^)]*)\)(.*)'
while IFS= read -r line; do
  [[ $line =~ $line_re ]] || continue
  from=${BASH_REMATCH[1]} targets=${BASH_REMATCH[2]} rest=${BASH_REMATCH[3]}
  rules=$((rules + 1))
  clause=$(grep -oE "\`$from/\`( includes)? nothing[^;.]*" <<<"$flat" | head -n 1)
  if [ -z "$clause" ]; then
    fail "README does not say what $from/ includes nothing of"
  elif [[ $rest == ' ;;'* ]]; then
    grep -q 'above it' <<<"$clause" || fail "README does not say that $from/ includes nothing above it"
  else
    for t in $(grep -oE '[a-z_]+/\*' <<<"$targets" | sed 's/\*$//'); do
      grep -qF "\`$t\`" <<<"$clause" || fail "README's rule on $from/ does not name $t"
    done
  fi
done <<<"$body"
[ $rules -gt 0 ] || fail "no rules between folders found in the check"

[ $fails = 0 ] && echo "README matches the include check"
exit $((fails > 0))
