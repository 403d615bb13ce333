/*
 * Draws a rectangle with its pixels pulled toward one colour. ColourBlendPixels turns away the
 * depths and strengths it does not handle, clips, and sends each visible pixel through Blend,
 * which splits it by depth. Mixer then works on one channel at a time, except at 8 bits, where the
 * table replaces the arithmetic.
 */
#include "game/pixel/colourblend.h"

#include "game/pixel/blitclip.h"

namespace {

// From 200 toward 100, two passes give 150 and then 125. A negative count runs no pass and returns
// the value as it came.
int Halve(int nValue, int nColour, int nTimes) {
  for (int i = 0; i < nTimes; ++i) nValue = (nValue + nColour) >> 1;
  return nValue;
}

// The share of the picture kept by strengths 2 to 4.
double PictureShare(int nStrength) {
  switch (nStrength) {
    case 2:
      return 64.0 / 255;
    case 3:
      return 32.0 / 255;
    case 4:
      return 16.0 / 255;
  }
  // Above 4 the share is zero and the colour alone remains; strength 1 also lands here, but Mix
  // halves before it would use the share.
  return 0.0;
}

struct Mixer {
  const COLOURBLEND& c;
  double f;
  int Mix(int nValue, int nColour) const {
    if (!c.bFactor) return Halve(nValue, nColour, c.nStrength);
    if (c.nStrength == 1) return (nValue + nColour) >> 1;
    return static_cast<int>(nValue * f + nColour * (1 - f));
  }
};

DWORD Blend(DWORD px, const PIXELBUFFER& src, const PIXEL16& fmt, const COLOURBLEND& c, const Mixer& m, DWORD old) {
  if (src.nBpp == 8) {
    int v = static_cast<int>(px);
    // Each pass looks up the previous result again, so the table repeats the halving; the mask
    // keeps the column within a row of 256.
    for (int i = 0; i < c.nStrength; ++i) v = c.lpTable[v * 256 + (c.nIndex & 0xFF)];
    return static_cast<DWORD>(v);
  }
  if (src.nBpp == 32) {
    const DWORD top = c.bFactor ? 0xFF000000u : (old & 0xFF000000u);
    return top | static_cast<DWORD>(m.Mix((px >> 16) & 0xFF, c.r)) << 16 |
           static_cast<DWORD>(m.Mix((px >> 8) & 0xFF, c.g)) << 8 | static_cast<DWORD>(m.Mix(px & 0xFF, c.b));
  }
  const PIXELFORMATINFO& pf = fmt.pfRead;
  const int r = ChannelOf(px, pf.nRedShift, pf.nRedMax), g = ChannelOf(px, pf.nGreenShift, pf.nGreenMax),
            b = ChannelOf(px, pf.nBlueShift, pf.nBlueMax);
  // Here the colour is narrowed to the pixel's widths, while the halving path below widens the
  // pixel to 8 bits instead, so repeated halving loses less to rounding.
  if (c.bFactor)
    return PackRaw16(fmt, m.Mix(r, ReduceChannel(c.r, pf.nRedMax)), m.Mix(g, ReduceChannel(c.g, pf.nGreenMax)),
                     m.Mix(b, ReduceChannel(c.b, pf.nBlueMax)));
  return PackExpanded16(fmt, m.Mix(ExpandChannel(r, pf.nRedMax), c.r), m.Mix(ExpandChannel(g, pf.nGreenMax), c.g),
                        m.Mix(ExpandChannel(b, pf.nBlueMax), c.b));
}

}  // namespace

void ColourBlendPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, const PIXELBUFFER& src, int sx, int sy,
                       const PIXELKEY& key, const PIXEL16& fmt, const COLOURBLEND& c) {
  if (c.nStrength == 0 || (c.bFactor && c.nStrength < 0) || dest.nBpp != src.nBpp) return;
  if (src.nBpp != 8 && src.nBpp != 16 && src.nBpp != 32) return;
  if (src.nBpp == 8 && (c.bFactor || !c.lpTable)) return;
  const BLITCLIP clip = ClipBlit(dest, dx, dy, w, h, src, sx, sy);
  const Mixer m = {c, PictureShare(c.nStrength)};
  for (int y = clip.rows.nFirst; y < clip.rows.nEnd; ++y) {
    for (int x = clip.cols.nFirst; x < clip.cols.nEnd; ++x) {
      const DWORD px = src.Get(sx + x, sy + y);
      if (key.Matches(px)) continue;
      const DWORD old = src.nBpp == 32 ? dest.Get(dx + x, dy + y) : 0;
      dest.Put(dx + x, dy + y, Blend(px, src, fmt, c, m, old));
    }
  }
}
