/*
 * Keeps the angle of a fade moving and mixes a picture toward a colour. FadeWeight turns the angle
 * into the w that FadePixels takes, while FadeCoverAlpha gives the alpha for a cover instead.
 * FadeAdvance belongs after the drawing of a step, because it changes the angle those weights come
 * from.
 */
#include "game/pixel/fade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
double SinDegrees(double dAngle) { return std::sin(dAngle * kPi / 180.0); }

// The two weights add up to 256, so the result stays within 0..255: picture 200 over colour 0 at w
// = 128 gives 100.
int Mix(int nColour, int v, int w, int nPicture) { return (nColour * v + w * nPicture) >> 8; }
}  // namespace

// Exact comparison works because the start angles are assigned as these same constants, not
// computed.
bool FadeAtStart(const FADEANGLE& a) { return a.dAngle == (a.bOut ? 90.0 : 0.0); }

void FadeJumpToEnd(FADEANGLE* lpAngle) { lpAngle->dAngle = lpAngle->bOut ? 0.0 : 90.0; }

bool FadeAdvance(FADEANGLE* lpAngle, double dStep) {
  double& a = lpAngle->dAngle;
  if (lpAngle->bOut) {
    if (a > 0) {
      // Reaching the end still gives false, so the end itself gets drawn: from 90 with a step of
      // 40 the angles are 50, 10 and 0, and the fourth call resets to 90 and gives true.
      a = std::max(0.0, a - dStep);
      return false;
    }
    a = 90.0;
    return true;
  }
  if (a < 90) {
    a = std::min(90.0, a + dStep);
    return false;
  }
  a = 0.0;
  return true;
}

int FadeWeight(double dAngle) { return static_cast<int>(256.0 * SinDegrees(dAngle)); }
int FadeCoverAlpha(double dAngle) { return 255 - static_cast<int>(255.0 * SinDegrees(dAngle)); }

void FadePixels(PIXELBUFFER& dest, const PIXELBUFFER& src, int w, BYTE r, BYTE g, BYTE b,
                const PIXELFORMATINFO& pf) {
  if (dest.nBpp != src.nBpp || (dest.nBpp != 16 && dest.nBpp != 32)) return;
  const int v = 256 - w;
  const int nWidth = std::min(dest.nWidth, src.nWidth), nHeight = std::min(dest.nHeight, src.nHeight);
  // At 16 bits each channel's result depends on that channel alone: one table a channel.
  std::vector<DWORD> red, green, blue;
  if (dest.nBpp == 16) {
    auto fill = [&](std::vector<DWORD>& t, int nColour, int nShift, int nMax) {
      // ChannelOf masks with nMax, so nMax + 1 entries cover whatever index the loop below can
      // form.
      t.resize(static_cast<size_t>(nMax) + 1);
      for (int c = 0; c <= nMax; ++c)
        t[c] = static_cast<DWORD>(ReduceChannel(Mix(nColour, v, w, ExpandChannel(c, nMax)), nMax)) << nShift;
    };
    fill(red, r, pf.nRedShift, pf.nRedMax);
    fill(green, g, pf.nGreenShift, pf.nGreenMax);
    fill(blue, b, pf.nBlueShift, pf.nBlueMax);
  }
  for (int y = 0; y < nHeight; ++y) {
    if (dest.nBpp == 32) {
      BYTE* d = dest.Row(y);
      const BYTE* s = src.Row(y);
      for (int x = 0; x < nWidth; ++x, d += 4, s += 4) {
        // The bytes lie in memory as blue, green, red; d[3] is left alone.
        d[0] = static_cast<BYTE>(Mix(b, v, w, s[0]));
        d[1] = static_cast<BYTE>(Mix(g, v, w, s[1]));
        d[2] = static_cast<BYTE>(Mix(r, v, w, s[2]));
      }
      continue;
    }
    for (int x = 0; x < nWidth; ++x) {
      const DWORD px = src.Get(x, y);
      dest.Put(x, y, red[ChannelOf(px, pf.nRedShift, pf.nRedMax)] | green[ChannelOf(px, pf.nGreenShift, pf.nGreenMax)] |
                         blue[ChannelOf(px, pf.nBlueShift, pf.nBlueMax)]);
    }
  }
}
