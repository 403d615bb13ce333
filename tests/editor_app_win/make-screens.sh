#!/usr/bin/env bash
# Remakes docs/screens/editor_stage.png from the win64 build: the stage window on the
# sample's first stage, written by the disabled screenshot test under Wine. With
# arguments, another picture: the test program (below build/win64/tests), the tests'
# filter and the picture's name, e.g.
#   make-screens.sh editor_app/editor_app_tests.exe 'BmpConvertWndTest.DISABLED_Screenshot' bmp_convert
set -eu
program=${1:-editor_app_win/editor_app_win_tests.exe}
filter=${2:-Screenshot.*}
name=${3:-editor_stage}
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT="Z:$(printf '%s' "$work/$name.bmp" | tr / '\\')" "$root/scripts/wine-run" \
  --prefix "$build/wineprefix" "$build/tests/$program" \
  --gtest_also_run_disabled_tests --gtest_filter="$filter"
# The 24-bit BMP as a PNG, with Python's standard library alone.
python3 - "$work/$name.bmp" "$root/docs/screens/$name.png" <<'PY'
import struct, sys, zlib
b = open(sys.argv[1], "rb").read()
off = struct.unpack_from("<I", b, 10)[0]
w, h = struct.unpack_from("<ii", b, 18)
stride = (w * 3 + 3) & ~3
raw = bytearray()
for y in range(abs(h)):
    sy = abs(h) - 1 - y if h > 0 else y
    r = b[off + sy * stride: off + sy * stride + w * 3]
    raw.append(0)
    for i in range(0, w * 3, 3):
        raw += bytes((r[i + 2], r[i + 1], r[i]))
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, abs(h), 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
echo "docs/screens/$name.png"
