/*
 * Mixes one colour into a rectangle of a buffer, in place. The rectangle is cut to the buffer and
 * the colour reduced once, before the loops. Each pixel is then split into channels, mixed and
 * packed again according to the buffer's depth.
 */
#include "game/pixel/tint.h"

#include "game/pixel/cliprange.h"

void TintPixels(PIXELBUFFER& buf, int x, int y, int w, int h, int nAlpha, BYTE r, BYTE g, BYTE b,
                const PIXEL16& fmt) {
  if ((buf.nBpp != 16 && buf.nBpp != 32) || w <= 0 || h <= 0) return;
  const CLIPRANGE cols = ClipRange(x, w, buf.nWidth), rows = ClipRange(y, h, buf.nHeight);
  const int v = 256 - nAlpha;
  // nAlpha weighs the old pixel: 256 keeps it, 0 replaces it. Old 200, colour 100 and nAlpha 64
  // give (12800 + 19200) >> 8 = 125.
  auto mix = [nAlpha, v](int nOld, int nColour) { return (nOld * nAlpha + nColour * v) >> 8; };
  const PIXELFORMATINFO &pc = fmt.pfRead, &pf = fmt.pfWrite;
  const int cr = ReduceChannel(r, pc.nRedMax), cg = ReduceChannel(g, pc.nGreenMax), cb = ReduceChannel(b, pc.nBlueMax);
  PIXEL16 same = fmt;  // the pixel keeps its own layout
  same.pfRead = pf;
  same.bDoubleGreen = false;
  for (int row = rows.nFirst; row < rows.nEnd; ++row) {
    for (int col = cols.nFirst; col < cols.nEnd; ++col) {
      // The clipped ranges count from x and y, hence the sums here.
      const DWORD px = buf.Get(x + col, y + row);
      DWORD out;
      if (buf.nBpp == 32) {
        out = 0xFF000000u | static_cast<DWORD>(mix((px >> 16) & 0xFF, r)) << 16 |
              static_cast<DWORD>(mix((px >> 8) & 0xFF, g)) << 8 | static_cast<DWORD>(mix(px & 0xFF, b));
      } else {
        out = PackRaw16(same, mix(ChannelOf(px, pf.nRedShift, pf.nRedMax), cr),
                        mix(ChannelOf(px, pf.nGreenShift, pf.nGreenMax), cg),
                        mix(ChannelOf(px, pf.nBlueShift, pf.nBlueMax), cb));
      }
      buf.Put(x + col, y + row, out);
    }
  }
}
