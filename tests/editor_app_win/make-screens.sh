#!/usr/bin/env bash
# Remakes docs/screens/editor_stage.png from the win64 build: the stage window on the
# sample's first stage, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT="Z:$(printf '%s' "$work/editor_stage.bmp" | tr / '\\')" "$root/scripts/wine-run" \
  --prefix "$build/wineprefix" "$build/tests/editor_app_win/editor_app_win_tests.exe" \
  --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*'
# The 24-bit BMP as a PNG, with Python's standard library alone.
python3 - "$work/editor_stage.bmp" "$root/docs/screens/editor_stage.png" <<'PY'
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
echo "docs/screens/editor_stage.png"
