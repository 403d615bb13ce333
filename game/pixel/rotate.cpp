/*
 * Turns the rectangle by working backwards. The four corners are rotated forward only to bound the
 * area, then each destination point in it is rotated back to find the pixel it shows, so no holes
 * appear as they could if source pixels were pushed forward. Inside the loops x and y are offsets
 * from the pivot.
 */
#include "game/pixel/rotate.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct FIXEDTURN {
  long long s, c;
};
FIXEDTURN Turn(double dRadians) {
  // The casts cut toward zero: 45 degrees gives s = c = 724, from 724.08.
  return {static_cast<long long>(1024.0 * std::sin(dRadians)), static_cast<long long>(1024.0 * std::cos(dRadians))};
}
}  // namespace

void RotatePixels(PIXELBUFFER& dest, int dcx, int dcy, int w, int h, int px, int py, int nAngle,
                  const PIXELBUFFER& src, int sx, int sy, const PIXELKEY& key) {
  if ((src.nBpp != 16 && src.nBpp != 32) || dest.nBpp != src.nBpp || w <= 0 || h <= 0) return;
  const double a = nAngle * kPi / 180.0;
  const FIXEDTURN t = Turn(a), back = Turn(-a);
  // The 0LL widens the sums to 64 bits before anything is added.
  const long long cx[4] = {-px, 0LL + w - px - 1, -px, 0LL + w - px - 1};
  const long long cy[4] = {-py, -py, 0LL + h - py - 1, 0LL + h - py - 1};
  long long x0 = LLONG_MAX, x1 = LLONG_MIN, y0 = LLONG_MAX, y1 = LLONG_MIN;
  for (int k = 0; k < 4; ++k) {
    const long long rx = (cx[k] * t.c - cy[k] * t.s) >> 10, ry = (cx[k] * t.s + cy[k] * t.c) >> 10;
    x0 = std::min(x0, rx);
    x1 = std::max(x1, rx);
    y0 = std::min(y0, ry);
    y1 = std::max(y1, ry);
  }
  // The box, kept to the points whose destination lies inside dest.
  x0 = std::max(x0 - 2, -static_cast<long long>(dcx));
  // With dest 100 wide and dcx = 90, x stops at 9, column 99.
  x1 = std::min(x1 + 1, static_cast<long long>(dest.nWidth) - 1 - dcx);
  y0 = std::max(y0 - 2, -static_cast<long long>(dcy));
  y1 = std::min(y1 + 1, static_cast<long long>(dest.nHeight) - 1 - dcy);
  for (long long y = y0; y <= y1; ++y) {
    for (long long x = x0; x <= x1; ++x) {
      const long long ux = px + ((back.c * x - back.s * y) >> 10), uy = py + ((back.s * x + back.c * y) >> 10);
      // The first test bounds the rectangle, the next one src, since the rectangle may reach
      // beyond src.
      if (ux < 0 || uy < 0 || ux >= w || uy >= h) continue;
      const long long fx = sx + ux, fy = sy + uy;
      if (fx < 0 || fy < 0 || fx >= src.nWidth || fy >= src.nHeight) continue;
      const DWORD v = src.Get(static_cast<int>(fx), static_cast<int>(fy));
      if (key.Matches(v)) continue;
      dest.Put(static_cast<int>(dcx + x), static_cast<int>(dcy + y), v);
    }
  }
}
