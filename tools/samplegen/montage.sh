#!/usr/bin/env bash
# Makes docs/screens/sample_sheets.png from the bitmaps of a generated sample
# project folder: montage.sh [PROJECT_DIR] (default build/native/sample).
set -euo pipefail
cd "$(dirname "$0")/../.."
src=${1:-build/native/sample}
[ -f "$src/.korvane-sample" ] || { echo "no sample project in $src" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
for f in $(cd "$src/bmp" && find . -name '*.bmp' | sort); do
  name=$(echo "${f#./}" | sed 's|/|_|g; s|\.bmp$||')
  convert "$src/bmp/$f" "$work/$name.png"
done
cd "$work"
big="Title WorldBack back_Sky back_Hills back_Cave Window"
montage -font "$font" -pointsize 14 -fill white -label '%t' $(for n in $big; do echo $n.png; done) \
  -tile 3x -geometry 320x240+8+8 -background '#202030' screens.png
small=$(ls *.png | grep -v -E '^(Title|WorldBack|back_Sky|back_Hills|back_Cave|Window|screens)\.png$')
montage -font "$font" -pointsize 14 -fill white -label '%t' $small -tile 6x -geometry '+8+8' -background '#202030' sheets.png
cd - >/dev/null
convert "$work/screens.png" "$work/sheets.png" -background '#202030' -gravity center -append -colors 256 \
  docs/screens/sample_sheets.png
echo "docs/screens/sample_sheets.png"
