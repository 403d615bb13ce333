/*
 * Turns positions, sizes and a phase into rectangles to copy, and keeps no state between calls.
 * The strip functions cut the picture along one axis and move only the destination, so each strip
 * still reads its own part of the source. CircleRuns alone trims its runs to limits; the other
 * functions return rectangles that may reach outside a surface.
 */
#include "game/pixel/transitions.h"

#include "game/pixel/pixelbuffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The half chord of a circle of radius r at row j, one less when it reaches r.
int HalfChord(long long r, long long j) {
  const long long q = r * r - j * j;
  if (q < 0) return 0;
  long long c = static_cast<long long>(std::floor(std::sqrt(static_cast<double>(q))));
  // With r = 5, row 3 gives 4, and row 0 gives 5, lowered to 4.
  if (c >= r) c -= 1;
  return static_cast<int>(std::max(0LL, c));
}
}  // namespace

std::vector<BLITRECT> WaveStrips(int x, int y, int w, int h, int k, double A, int p, int s, int sx, int sy,
                                 bool bVertical) {
  std::vector<BLITRECT> out;
  const int nLength = bVertical ? w : h;
  if (s < 1 || w <= 0 || h <= 0) return out;
  // The steps add up to one full turn over the length: 100 rows in strips of 10 advance 36 degrees
  // each, so k is the number of waves.
  const double dStep = 360.0 / nLength * s;
  double S = 0;
  for (long long n = 0; n < nLength; n += s) {
    S += dStep;
    const int t = static_cast<int>(std::min<long long>(s, nLength - n));
    const int o = static_cast<int>(n);
    const int nShift = static_cast<int>(A * std::sin(k * (p + S) * kPi / 180.0));
    if (bVertical)
      out.push_back({x + o, y + nShift, t, h, sx + o, sy});
    else
      out.push_back({x + nShift, y + o, w, t, sx, sy + o});
  }
  return out;
}

std::vector<BLITRECT> StripeStrips(int x, int y, int w, int h, int s, int d, int sx, int sy, bool bVertical) {
  if (s == 0) return {{x, y, w, h, sx, sy}};
  std::vector<BLITRECT> out;
  // The division drops a remainder: 100 rows with s = 30 give three strips, and the last 10 rows
  // are not copied. A negative s gives none.
  const int n = (bVertical ? w : h) / s;
  for (int i = 0; i < n; ++i) {
    const int o = i * s, nShift = i % 2 ? -d : d;
    if (bVertical)
      out.push_back({x + o, y + nShift, s, h, sx + o, sy});
    else
      out.push_back({x + nShift, y + o, w, s, sx, sy + o});
  }
  return out;
}

bool SqueezeRect(int x, int y, int w, int h, int p, int nDirection, int* lpX, int* lpY, int* lpW, int* lpH,
                 bool* lpBack) {
  if (nDirection != 0 && nDirection != 1) return false;
  const int nLength = nDirection == 0 ? w : h;
  const int u = nLength >> 1;
  // Also keeps the divisions by u below from dividing by zero.
  if (u < 1) return false;
  // The inset rises and falls again: for a length of 8, p = 0 to 7 gives 0 1 2 3 3 2 1 0. The back
  // shows from p = 4 to 11, so the sides change where the card is narrowest.
  const int v = (p / u) % 2 == 0 ? p % u : u - p % u - 1;
  *lpBack = ((static_cast<long long>(p) + u) / nLength) % 2 != 0;
  *lpX = nDirection == 0 ? x + v : x;
  *lpY = nDirection == 0 ? y : y + v;
  *lpW = nDirection == 0 ? w - 2 * v : w;
  *lpH = nDirection == 0 ? h : h - 2 * v;
  return true;
}

std::vector<BLITRECT> SplitQuarters(int x, int y, int w, int h, int sx, int sy, int g) {
  const int hw = w >> 1, hh = h >> 1;
  return {{x - g, y - g, hw, hh, sx, sy},
          {x + hw + g, y - g, hw, hh, sx + hw, sy},
          {x - g, y + hh + g, hw, hh, sx, sy + hh},
          {x + hw + g, y + hh + g, hw, hh, sx + hw, sy + hh}};
}

std::vector<BLITRECT> CircleRuns(int cx, int cy, int hw, int hh, int r, int b, int scx, int scy, int nSrcWidth) {
  std::vector<BLITRECT> out;
  if (r <= 0 || b <= 0) return out;
  const long long L = std::max(0LL, 0LL + scx - hw), R = std::min(0LL + scx + hw, 0LL + nSrcWidth);
  auto run = [&](long long j, long long c, int nRows) {
    long long start = scx - c, end = scx + c, nCut = 0;
    // A cut on the left moves the destination by the same amount, which keeps the picture in
    // place; a cut on the right only shortens the run.
    if (start < L) {
      nCut = L - start;
      start = L;
    }
    end = std::min(end, R);
    if (end <= start) return;
    out.push_back({static_cast<int>(cx - c + nCut), static_cast<int>(cy + j), static_cast<int>(end - start), nRows,
                   static_cast<int>(start), static_cast<int>(scy + j)});
  };
  if (b == 1) {
    for (long long j = r - 1; j >= -r; --j) {
      if (j >= hh) continue;
      // j only falls, so no later row can come back within hh.
      if (j < -hh) break;
      run(j, HalfChord(r, j), 1);
    }
    return out;
  }
  for (long long j = 0LL + r - b; j >= -r; j -= b) {
    if (j + b <= -hh) break;
    if (j >= hh) continue;
    // Changing j itself shifts the following bands too. With r = 12, b = 4 and hh = 10, the first
    // band moves from 8 to 6, and the rest start at 2, -2, -6 and -10.
    if (j + b > hh) j = 0LL + hh - b;
    if (j < -hh) j = -hh;
    // The whole band takes the width of its middle row.
    run(j, HalfChord(r, j + (b >> 1)), b);
  }
  return out;
}
