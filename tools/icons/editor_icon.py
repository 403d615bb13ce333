#!/usr/bin/env python3
# Draws the editor's 32 x 32 icon (a grid of cells with a pen) and writes it as an .ico.
import struct, sys

W = H = 32
px = [[(0, 0, 0, 0)] * W for _ in range(H)]
for y in range(2, 30):
    for x in range(2, 30):
        edge = x in (2, 29) or y in (2, 29) or (x - 2) % 9 == 0 or (y - 2) % 9 == 0
        px[y][x] = (40, 40, 40, 255) if edge else (200, 220, 240, 255)
for y in range(12, 20):
    for x in range(12, 20):
        px[y][x] = (60, 120, 200, 255)
for k in range(14):
    for d in (-1, 0, 1):
        x, y = 16 + k, 16 - k + d
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = (230, 160, 40, 255)

rows = b"".join(bytes((b, g, r, a)) for y in reversed(range(H)) for (r, g, b, a) in px[y])
mask = bytes(4 * H)  # alpha decides
dib = struct.pack("<IiiHHIIiiII", 40, W, 2 * H, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0) + rows + mask
head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", W, H, 0, 0, 1, 32, len(dib), 22)
open(sys.argv[1], "wb").write(head + dib)
