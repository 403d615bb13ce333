#!/bin/sh
# A half-second sawtooth at 8000 Hz (8-bit mono raw from printable bytes, so any awk
# writes the same bytes), encoded to Ogg Vorbis with a fixed serial number.
set -e
oggenc="$1"
out="$2"
raw="$out.raw"
LC_ALL=C awk 'BEGIN { for (i = 0; i < 4000; i++) printf "%c", 32 + (i % 64) }' > "$raw"
"$oggenc" -Q --raw --raw-bits=8 --raw-chan=1 --raw-rate=8000 --serial=1 -o "$out" "$raw"
rm -f "$raw"
