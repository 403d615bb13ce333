"""A 24-bit BMP as a PNG, with Python's standard library alone: bmp2png.py in.bmp out.png"""
import struct
import sys
import zlib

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
