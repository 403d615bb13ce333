/*
 * Averages a box around each pixel at a cost that does not grow with the box. BlurPixels clips the
 * rectangle, bounds the radii and chooses which source pixels to sum, then starts Blur for the
 * depth. Blur fills a SumTable from the source first and only then writes, since each box is taken
 * from four finished cells. The ranges are offsets from the rectangle's corner, so one x serves
 * both sx + x and dx + x.
 */
#include "game/pixel/blur.h"

#include <cstdint>
#include <vector>

#include "game/pixel/cliprange.h"

namespace {

// Channel sums over a region as a summed-area table. Unsigned sums wrap on a very large
// surface, but a box's sum, taken as a difference, is small and comes out exact.
struct SumTable {
  int nWidth = 0, nHeight = 0;
  // Cell (x, y) sums the pixels left of x and above y. Row 0 and column 0 stay zero, so a box
  // touching the edge needs no special case.
  std::vector<uint32_t> v;  // (nWidth + 1) x (nHeight + 1) cells of red, green, blue, count
  uint32_t* At(int x, int y) { return &v[(static_cast<size_t>(y) * (nWidth + 1) + x) * 4]; }
};

template <int Bpp>
void ReadChannels(DWORD px, const PIXELFORMATINFO& pf, uint32_t* c) {
  if (Bpp == 16) {
    c[0] = ChannelOf(px, pf.nRedShift, pf.nRedMax);
    c[1] = ChannelOf(px, pf.nGreenShift, pf.nGreenMax);
    c[2] = ChannelOf(px, pf.nBlueShift, pf.nBlueMax);
  } else {
    c[0] = (px >> 16) & 0xFF;
    c[1] = (px >> 8) & 0xFF;
    c[2] = px & 0xFF;
  }
}

template <int Bpp>
void Blur(PIXELBUFFER& dest, int dx, int dy, int rx, int ry, const PIXELBUFFER& src, int sx, int sy,
          const PIXELKEY& key, const PIXEL16& fmt, CLIPRANGE gcols, CLIPRANGE grows, CLIPRANGE wcols,
          CLIPRANGE wrows) {
  SumTable t;
  t.nWidth = gcols.nEnd - gcols.nFirst;
  t.nHeight = grows.nEnd - grows.nFirst;
  t.v.assign(static_cast<size_t>(t.nWidth + 1) * (t.nHeight + 1) * 4, 0);
  for (int y = 0; y < t.nHeight; ++y) {
    uint32_t run[4] = {0, 0, 0, 0};
    const int syy = sy + grows.nFirst + y;
    for (int x = 0; x < t.nWidth; ++x) {
      const DWORD px = src.Get(sx + gcols.nFirst + x, syy);
      // A transparent pixel adds nothing to the sums nor to the count, so it does not darken the
      // average.
      if (!key.Matches(px)) {
        uint32_t c[3];
        ReadChannels<Bpp>(px, fmt.pfRead, c);
        run[0] += c[0];
        run[1] += c[1];
        run[2] += c[2];
        run[3] += 1;
      }
      // A cell is the row's running sum so far plus the finished cell above it, so rows must be
      // filled from top to bottom.
      const uint32_t* above = t.At(x + 1, y);
      uint32_t* cell = t.At(x + 1, y + 1);
      for (int k = 0; k < 4; ++k) cell[k] = above[k] + run[k];
    }
  }
  for (int y = wrows.nFirst; y < wrows.nEnd; ++y) {
    // Box edges become table coordinates with the end excluded: with grows 0..9, y = 5 and ry = 2
    // give y0 = 3 and y1 = 7, that is rows 3 to 6.
    const int y0 = std::max(grows.nFirst, y - ry) - grows.nFirst, y1 = std::min(grows.nEnd, y + ry) - grows.nFirst;
    for (int x = wcols.nFirst; x < wcols.nEnd; ++x) {
      if (key.Matches(src.Get(sx + x, sy + y))) continue;
      const int x0 = std::max(gcols.nFirst, x - rx) - gcols.nFirst,
                x1 = std::min(gcols.nEnd, x + rx) - gcols.nFirst;
      uint32_t s[4];
      const uint32_t *a = t.At(x1, y1), *b = t.At(x0, y1), *c = t.At(x1, y0), *d = t.At(x0, y0);
      // The corner d lies in both b and c and is taken off twice, so it is added back once.
      for (int k = 0; k < 4; ++k) s[k] = a[k] - b[k] - c[k] + d[k];
      if (s[3] == 0) continue;
      const int r = static_cast<int>(s[0] / s[3]), g = static_cast<int>(s[1] / s[3]), bl = static_cast<int>(s[2] / s[3]);
      if (Bpp == 16) {
        dest.Put(dx + x, dy + y, PackRaw16(fmt, r, g, bl));
      } else {
        const DWORD old = dest.Get(dx + x, dy + y);
        dest.Put(dx + x, dy + y, (old & 0xFF000000u) | static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 |
                                     static_cast<DWORD>(bl));
      }
    }
  }
}

}  // namespace

void BlurPixels(PIXELBUFFER& dest, int dx, int dy, int w, int h, int rx, int ry, const PIXELBUFFER& src, int sx,
                int sy, const PIXELKEY& key, const PIXEL16& fmt) {
  if (rx < 1 || ry < 1 || w <= 0 || h <= 0) return;
  if (dest.nBpp != src.nBpp || (src.nBpp != 16 && src.nBpp != 32)) return;
  const CLIPRANGE cols = ClipRange(sx, w, src.nWidth), rows = ClipRange(sy, h, src.nHeight);
  // The written range is narrower than cols: a source pixel whose own destination is clipped still
  // counts in its neighbours' boxes.
  const CLIPRANGE wcols = Intersect(cols, ClipRange(dx, w, dest.nWidth));
  const CLIPRANGE wrows = Intersect(rows, ClipRange(dy, h, dest.nHeight));
  if (wcols.Empty() || wrows.Empty()) return;
  // A box wider than the source gathers no more than the whole source row or column.
  rx = std::min(rx, src.nWidth);
  ry = std::min(ry, src.nHeight);
  // Only the pixels within reach of a written one are summed.
  const CLIPRANGE gcols = Intersect(cols, {wcols.nFirst - rx, wcols.nEnd + rx - 1});
  // The box reaches one pixel less after its centre than before it, hence the - 1: rows 10..19
  // written with ry = 3 need source rows 7..21.
  const CLIPRANGE grows = Intersect(rows, {wrows.nFirst - ry, wrows.nEnd + ry - 1});
  if (src.nBpp == 16)
    Blur<16>(dest, dx, dy, rx, ry, src, sx, sy, key, fmt, gcols, grows, wcols, wrows);
  else
    Blur<32>(dest, dx, dy, rx, ry, src, sx, sy, key, fmt, gcols, grows, wcols, wrows);
}
