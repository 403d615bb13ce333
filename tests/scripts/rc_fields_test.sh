#!/usr/bin/env bash
# The position and size fields of every dialog and control statement in the resource
# scripts hold numbers. A style flag written one field too late ("10, 12 | WS_DISABLED")
# is taken by the resource compiler into the height and lost from the style, and the
# control comes out usable where it was meant to be greyed. The check is tried on
# planted scripts first, then run over the repository's own.
# Usage: rc_fields_test.sh path/to/repository
set -uo pipefail
root=$1
fails=0

# Prints "file:line: KEYWORD field - what it holds" for each field of x, y, width and
# height that is not a number (or a sum of numbers) in the given scripts.
check_rc() {
  awk '
    function trim(s) { sub(/^[ \t\r]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
    # Splits the text on commas outside quoted texts into f[1..n]; returns n.
    function split_fields(s, f,    n, i, c, q, cur) {
      n = 0; q = 0; cur = ""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\"") q = !q
        if (c == "," && !q) { f[++n] = trim(cur); cur = ""; continue }
        cur = cur c
      }
      f[++n] = trim(cur)
      return n
    }
    # The line without a // comment outside quoted texts.
    function strip_comment(s,    i, c, q) {
      q = 0
      for (i = 1; i < length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\"") q = !q
        if (!q && c == "/" && substr(s, i + 1, 1) == "/") return substr(s, 1, i - 1)
      }
      return s
    }
    function check(file, line, kw, rest, first, needed,    f, n, i, v, names) {
      split("x y width height", names, " ")
      n = split_fields(rest, f)
      for (i = 0; i < 4; i++) {
        if (first + i > n) {
          if (i < needed) printf "%s:%d: %s %s - missing\n", file, line, kw, names[i + 1]
          continue
        }
        v = f[first + i]
        gsub(/[ \t]/, "", v)
        if (v !~ number)
          printf "%s:%d: %s %s - holds \"%s\", not a number\n", file, line, kw, names[i + 1], f[first + i]
      }
    }
    BEGIN { number = "^[-+]?[0-9]+([-+*/][0-9]+)*$" }
    FNR == 1 { pending = "" }
    {
      text = strip_comment($0)
      if (pending != "") {
        stmt = stmt " " trim(text)
      } else {
        t = trim(text)
        kw = t; sub(/[ \t].*/, "", kw)
        first = 0; needed = 4; rest = ""
        if (kw == "CONTROL") first = 5
        else if (kw ~ /^(EDITTEXT|COMBOBOX|LISTBOX|SCROLLBAR)$/) first = 2
        else if (kw ~ /^(LTEXT|RTEXT|CTEXT|PUSHBUTTON|DEFPUSHBUTTON|PUSHBOX|CHECKBOX|AUTOCHECKBOX|RADIOBUTTON|AUTORADIOBUTTON|STATE3|AUTO3STATE|GROUPBOX)$/) first = 3
        else if (kw == "ICON") { first = 3; needed = 2 }
        else if (t ~ /^[^ \t]+[ \t]+DIALOG(EX)?([ \t]|$)/) {
          kw = t; sub(/^[^ \t]+[ \t]+/, "", kw); sub(/[ \t].*/, "", kw)
          t2 = t; sub(/^[^ \t]+[ \t]+DIALOG(EX)?[ \t]*/, "", t2)
          check(FILENAME, FNR, kw, t2, 1, 4)
          next
        }
        if (!first) next
        stmt = t; sub(/^[^ \t]+[ \t]*/, "", stmt)
        start = FNR; pending = kw
      }
      # A statement goes on past a line that ends in a comma or a bar.
      if (trim(stmt) ~ /[,|]$/) next
      check(FILENAME, start, pending, stmt, first, needed)
      pending = ""
    }
  ' "$@"
}

expect_lines() {  # label, expected output, files...
  local label=$1 want=$2 out
  shift 2
  out=$(check_rc "$@")
  if [ "$out" != "$want" ]; then
    echo "FAIL $label:"
    echo "want:"; echo "$want"
    echo "got:"; echo "$out"
    fails=$((fails + 1))
  fi
}

planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
cat >"$planted/good.rc" <<'EOF'
// Text with a comma, "x, y" // and a comment
IDD_A DIALOGEX 0, 0, 191, 375
STYLE DS_SETFONT | WS_POPUP
CAPTION "a, b"
BEGIN
    LTEXT           "実行時間, (1/10s)", -1, 7, 9, 64, 8
    EDITTEXT        1113, 71, 7, 36, 12, ES_AUTOHSCROLL | WS_DISABLED
    CONTROL         "", 1114, UPDOWN_CLASSA, UDS_ARROWKEYS | WS_DISABLED, 107, 7, 10, 12
    CONTROL         "", 1115, "Button", BS_AUTOCHECKBOX |
                    WS_TABSTOP, 7, 30, 50, 10
    ICON            1, 1003, 7, 7
    SCROLLBAR       1009, 170, 0, 10, 190, SBS_VERT
    PUSHBUTTON      "OK", 1000, 10 + 4, 20, 52, 14
END
EOF
cat >"$planted/bad.rc" <<'EOF'
IDD_B DIALOGEX 0, 0, 191, 375 | WS_CAPTION
BEGIN
    CONTROL         "", 1114, UPDOWN_CLASSA, UDS_ARROWKEYS, 107, 7, 10, 12 | WS_DISABLED
    EDITTEXT        1113, 71, 7, 36 | ES_NUMBER, 12
    AUTOCHECKBOX    "a", 1148, WS_DISABLED, 7, 9, 64
    CONTROL         "", 1115, "Button", BS_AUTOCHECKBOX,
                    7, 30, 50, 10 | WS_DISABLED
END
EOF
expect_lines "numbers and flags in their own fields pass" "" "$planted/good.rc"
expect_lines "each flag in a position or size field is named" "$planted/bad.rc:1: DIALOGEX height - holds \"375 | WS_CAPTION\", not a number
$planted/bad.rc:3: CONTROL height - holds \"12 | WS_DISABLED\", not a number
$planted/bad.rc:4: EDITTEXT width - holds \"36 | ES_NUMBER\", not a number
$planted/bad.rc:5: AUTOCHECKBOX x - holds \"WS_DISABLED\", not a number
$planted/bad.rc:6: CONTROL height - holds \"10 | WS_DISABLED\", not a number" "$planted/bad.rc"

cd "$root" || exit 2
mapfile -d '' scripts < <(find . \( -path ./build -o -path ./.git -o -path ./project \) -prune -o -name '*.rc' -print0)
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL no resource script found under $root"; exit 1; }
out=$(check_rc "${scripts[@]}")
if [ -n "$out" ]; then
  echo "FAIL resource scripts with something other than a number in a position or size field:"
  echo "$out"
  fails=$((fails + 1))
fi

echo "rc fields: ${#scripts[@]} scripts checked, $fails failed"
[ $fails -eq 0 ]
