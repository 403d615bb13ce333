/*
 * Fills a disc by asking, for each destination pixel, which source pixel it shows, so the enlarged
 * picture has no gaps. LensPixels scales each offset by d / z, which is smallest at the centre and
 * grows toward the rim, and SourceAt rounds the position and refuses those outside the source.
 */
#include "game/pixel/lens.h"

#include <algorithm>
#include <cmath>

namespace {
// The source position of an offset; false when it falls outside a size.
bool SourceAt(double dCentre, double dOffset, int nSize, int* lpPos) {
  const double p = dCentre + std::trunc(dOffset + 0.5);
  // The range is tested before the conversion, so a huge position never reaches the cast to int.
  if (p < 0 || p >= nSize) return false;
  *lpPos = static_cast<int>(p);
  return true;
}
}  // namespace

namespace {
// For r = 3 and d = 4 this is 5; for r = d = 2 it is 2, which is not above d, so LensHasArea
// refuses that lens.
double OuterRadius(int r, int d) { return std::trunc(std::sqrt(static_cast<double>(r) * r + static_cast<double>(d) * d)); }
}  // namespace

bool LensHasArea(int r, int d) { return r >= 0 && d >= 0 && d < OuterRadius(r, d); }

bool LensPixels(PIXELBUFFER& dest, int cx, int cy, int r, int d, const PIXELBUFFER& src, int scx, int scy,
                const PIXELKEY& key) {
  if (!LensHasArea(r, d)) return false;
  const double R = OuterRadius(r, d);
  // True reports a valid lens shape, even at a depth where nothing is drawn.
  if (dest.nBpp != src.nBpp || (src.nBpp != 8 && src.nBpp != 16 && src.nBpp != 32)) return true;
  const long long rr = static_cast<long long>(r) * r;
  const long long j0 = std::max<long long>(-r, -static_cast<long long>(cy));
  const long long j1 = std::min<long long>(r, static_cast<long long>(dest.nHeight) - 1 - cy);
  const long long i0 = std::max<long long>(-r, -static_cast<long long>(cx));
  const long long i1 = std::min<long long>(r, static_cast<long long>(dest.nWidth) - 1 - cx);
  for (long long j = j0; j <= j1; ++j) {
    for (long long i = i0; i <= i1; ++i) {
      const long long q = i * i + j * j;
      if (q > rr) continue;
      const double z = std::sqrt(R * R - static_cast<double>(q));
      int x = 0, y = 0;
      // Truncation can make R equal r, as with r = 5 and d = 1; z is then 0 on the rim and must
      // not divide.
      if (z == 0) {  // the offset itself, not rounded
        const long long ex = scx + i, ey = scy + j;
        if (ex < 0 || ey < 0 || ex >= src.nWidth || ey >= src.nHeight) continue;
        x = static_cast<int>(ex);
        y = static_cast<int>(ey);
      } else if (!SourceAt(scx, static_cast<double>(i) * d / z, src.nWidth, &x) ||
                 !SourceAt(scy, static_cast<double>(j) * d / z, src.nHeight, &y)) {
        continue;
      }
      const DWORD px = src.Get(x, y);
      if (key.Matches(px)) continue;
      dest.Put(static_cast<int>(cx + i), static_cast<int>(cy + j), px);
    }
  }
  return true;
}
