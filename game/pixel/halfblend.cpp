/*
 * Averages a source rectangle with what the destination already holds. HalfBlendPixels checks that
 * kind and depth fit together, clips, and then picks for each pixel a table entry, the plain
 * source or an average from Half16 or Half32. Each result depends on the destination's old pixel,
 * so drawing twice moves it further toward the source.
 */
#include "game/pixel/halfblend.h"

#include "game/pixel/blitclip.h"

namespace {

DWORD Half16(DWORD s, DWORD d, const PIXEL16& fmt, HALFBLENDKIND kind) {
  const PIXELFORMATINFO &ps = fmt.pfRead, &pd = fmt.pfWrite;
  int sr = ChannelOf(s, ps.nRedShift, ps.nRedMax), sg = ChannelOf(s, ps.nGreenShift, ps.nGreenMax),
      sb = ChannelOf(s, ps.nBlueShift, ps.nBlueMax);
  const int dr = ChannelOf(d, pd.nRedShift, pd.nRedMax), dg = ChannelOf(d, pd.nGreenShift, pd.nGreenMax),
            db = ChannelOf(d, pd.nBlueShift, pd.nBlueMax);
  if (kind == HALF_EXPANDED) {
    // Widening to 8 bits lets fields of different widths meet: a 5-bit 31 and a 6-bit 0 become 255
    // and 0, average to 127, and are stored as 31 in 6 bits.
    return PackExpanded16(fmt, (ExpandChannel(sr, ps.nRedMax) + ExpandChannel(dr, pd.nRedMax)) >> 1,
                          (ExpandChannel(sg, ps.nGreenMax) + ExpandChannel(dg, pd.nGreenMax)) >> 1,
                          (ExpandChannel(sb, ps.nBlueMax) + ExpandChannel(db, pd.nBlueMax)) >> 1);
  }
  if (fmt.bDoubleGreen) sg *= 2;
  PIXEL16 same = fmt;  // the green is already in the destination's width
  // With the flag left on, PackRaw16 would double the green a second time: 62 would become 124 and
  // be masked to 60.
  same.bDoubleGreen = false;
  return PackRaw16(same, (sr + dr) >> 1, (sg + dg) >> 1, (sb + db) >> 1);
}

DWORD Half32(DWORD s, DWORD d, bool bDestTransparent) {
  if (bDestTransparent) return (d & 0xFF000000u) | (s & 0xFFFFFFu);
  DWORD v = d & 0xFF000000u;
  // Each byte is averaged apart, so no carry reaches its neighbour: 0xFF and 0x01 give 0x80.
  for (int shift = 0; shift < 24; shift += 8)
    v |= ((((s >> shift) & 0xFF) + ((d >> shift) & 0xFF)) >> 1) << shift;
  return v;
}

}  // namespace

void HalfBlendPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, const PIXELBUFFER& src, int sx, int sy,
                     const PIXELKEY& key, const PIXELKEY& destKey, const PIXEL16& fmt, HALFBLENDKIND kind,
                     const BYTE* lpTable) {
  if (dest.nBpp != src.nBpp) return;
  const int nBpp = src.nBpp;
  if (kind == HALF_TABLE ? (nBpp != 8 || !lpTable) : (nBpp != 16 && nBpp != 32)) return;
  const BLITCLIP clip = ClipBlit(dest, dx, dy, w, h, src, sx, sy);
  for (int y = clip.rows.nFirst; y < clip.rows.nEnd; ++y) {
    for (int x = clip.cols.nFirst; x < clip.cols.nEnd; ++x) {
      const DWORD s = src.Get(sx + x, sy + y);
      if (key.Matches(s)) continue;
      const DWORD d = dest.Get(dx + x, dy + y);
      DWORD v;
      if (kind == HALF_TABLE) {
        // The destination chooses the row and the source the column; a table built the other way
        // round would need its indices swapped here.
        v = d == 0 ? s : lpTable[d * 256 + s];
      } else {
        const bool bDestTransparent = kind == HALF_EXPANDED && destKey.Matches(d);
        if (nBpp == 32)
          v = Half32(s, d, bDestTransparent);
        else
          v = bDestTransparent ? s : Half16(s, d, fmt, kind);
      }
      dest.Put(dx + x, dy + y, v);
    }
  }
}
