/*
 * Paints a rectangle in blocks of one colour. MosaicPixels walks only the blocks that touch the
 * destination, gets each colour from CornerColour or AverageColour, and fills the block's visible
 * part. A block for which these give false leaves the destination as it was. Blocks, like the clip
 * ranges, are offsets from the rectangle's corner, shared by source and destination.
 */
#include "game/pixel/mosaic.h"

#include <algorithm>

#include "game/pixel/cliprange.h"

namespace {

struct BLOCK {
  int x0, x1, y0, y1;  // offsets in the rectangle, ends excluded
};

// The colour of a block from its top-left pixel; false when there is none.
bool CornerColour(const BLOCK& b, const PIXELBUFFER& src, int sx, int sy, CLIPRANGE cols, CLIPRANGE rows,
                  const PIXELKEY& key, const PIXEL16& fmt, DWORD* lpColour) {
  // One corner outside the source drops the whole block, even if other pixels of it lie inside.
  if (b.x0 < cols.nFirst || b.x0 >= cols.nEnd || b.y0 < rows.nFirst || b.y0 >= rows.nEnd) return false;
  const DWORD px = src.Get(sx + b.x0, sy + b.y0);
  if (key.Matches(px)) return false;
  *lpColour = src.nBpp == 16 ? Repack16(fmt, px) : px;
  return true;
}

// The average colour of a block; false when no pixel counts or it is the transparent colour.
bool AverageColour(const BLOCK& b, const PIXELBUFFER& src, int sx, int sy, CLIPRANGE cols, CLIPRANGE rows,
                   const PIXELKEY& key, const PIXEL16& fmt, DWORD* lpColour) {
  const PIXELFORMATINFO& pf = fmt.pfRead;
  long long r = 0, g = 0, bl = 0, n = 0;
  // Only the part of the block inside the source is visited, and n counts its opaque pixels, so a
  // cut block still gets a true average.
  const int x0 = std::max(b.x0, cols.nFirst), x1 = std::min(b.x1, cols.nEnd);
  const int y0 = std::max(b.y0, rows.nFirst), y1 = std::min(b.y1, rows.nEnd);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const DWORD px = src.Get(sx + x, sy + y);
      if (key.Matches(px)) continue;
      if (src.nBpp == 16) {
        r += ExpandChannel(ChannelOf(px, pf.nRedShift, pf.nRedMax), pf.nRedMax);
        g += ExpandChannel(ChannelOf(px, pf.nGreenShift, pf.nGreenMax), pf.nGreenMax);
        bl += ExpandChannel(ChannelOf(px, pf.nBlueShift, pf.nBlueMax), pf.nBlueMax);
      } else {
        r += (px >> 16) & 0xFF;
        g += (px >> 8) & 0xFF;
        bl += px & 0xFF;
      }
      ++n;
    }
  }
  if (n == 0) return false;
  const int ar = static_cast<int>(r / n), ag = static_cast<int>(g / n), ab = static_cast<int>(bl / n);
  *lpColour = src.nBpp == 16 ? PackExpanded16(fmt, ar, ag, ab)
                             : static_cast<DWORD>(ar) << 16 | static_cast<DWORD>(ag) << 8 | static_cast<DWORD>(ab);
  // An average can happen to equal the key value; written out, it would read as transparent.
  return !key.MatchesColour(*lpColour, ColourBits(src.nBpp));
}

}  // namespace

void MosaicPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, int n, const PIXELBUFFER& src, int sx, int sy,
                  const PIXELKEY& key, const PIXEL16& fmt, bool bAverage) {
  if (n < 1 || w <= 0 || h <= 0 || dest.nBpp != src.nBpp) return;
  if (src.nBpp != 8 && src.nBpp != 16 && src.nBpp != 32) return;
  if (bAverage && src.nBpp == 8) return;
  const CLIPRANGE cols = ClipRange(sx, w, src.nWidth), rows = ClipRange(sy, h, src.nHeight);
  // The two sides are clipped apart rather than intersected: a block may take its colour from
  // pixels whose destination is cut off, and may cover positions that have no source pixel.
  const CLIPRANGE wcols = ClipRange(dx, w, dest.nWidth), wrows = ClipRange(dy, h, dest.nHeight);
  if (wcols.Empty() || wrows.Empty()) return;
  n = std::min(n, std::max(w, h));  // one block holds the whole rectangle already
  // Rounding down to a multiple of n keeps the grid tied to the rectangle's corner: with the first
  // visible row 10 and n = 4, the block starts at 8 and is painted from 10.
  for (int by = wrows.nFirst / n * n; by < wrows.nEnd; by += n) {
    for (int bx = wcols.nFirst / n * n; bx < wcols.nEnd; bx += n) {
      // The last block is cut at the rectangle: w = 10 and n = 4 give columns 0..3, 4..7 and 8..9.
      // The sum is made in 64 bits because bx + n may pass the int range.
      const BLOCK b = {bx, static_cast<int>(std::min<long long>(w, 0LL + bx + n)), by,
                       static_cast<int>(std::min<long long>(h, 0LL + by + n))};
      DWORD colour = 0;
      const bool bHas = bAverage ? AverageColour(b, src, sx, sy, cols, rows, key, fmt, &colour)
                                 : CornerColour(b, src, sx, sy, cols, rows, key, fmt, &colour);
      if (!bHas) continue;
      const int x0 = std::max(b.x0, wcols.nFirst), x1 = std::min(b.x1, wcols.nEnd);
      const int y0 = std::max(b.y0, wrows.nFirst), y1 = std::min(b.y1, wrows.nEnd);
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          DWORD v = colour;
          // The average has no fourth byte of its own, so the destination's is put back; a corner
          // colour is written whole.
          if (bAverage && dest.nBpp == 32) v = (dest.Get(dx + x, dy + y) & 0xFF000000u) | (colour & 0xFFFFFFu);
          dest.Put(dx + x, dy + y, v);
        }
      }
      // Leaving here, before bx += n, keeps the step itself from overflowing on a very wide
      // rectangle.
      if (b.x1 >= w) break;
    }
    if (0LL + by + n >= h) break;
  }
}
