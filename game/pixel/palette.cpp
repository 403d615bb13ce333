/*
 * Mixes or turns a range of a 256-entry colour table, with ClipRange limiting the range before an
 * entry in it is changed.
 */
#include "game/pixel/palette.h"

#include <algorithm>
#include <cstring>

namespace {
const int kEntries = 256;

// The range clipped to the table; false when nothing of it is left.
bool ClipRange(int* lpFirst, int* lpLast) {
  *lpFirst = std::max(*lpFirst, 0);
  *lpLast = std::min(*lpLast, kEntries - 1);
  // 250..300 becomes 250..255, while 300..310 becomes 300..255 and counts as empty.
  return *lpFirst <= *lpLast;
}
}  // namespace

void BlendPaletteEntries(PALETTEENTRY* lpDest, int nFirst, int nLast, int w, BYTE r, BYTE g, BYTE b,
                         const PALETTEENTRY* lpSrc) {
  if (!ClipRange(&nFirst, &nLast)) return;
  const int v = 256 - w;
  for (int i = nFirst; i <= nLast; ++i) {
    const PALETTEENTRY s = lpSrc[i];
    lpDest[i].peRed = static_cast<BYTE>((s.peRed * w + r * v) >> 8);
    lpDest[i].peGreen = static_cast<BYTE>((s.peGreen * w + g * v) >> 8);
    lpDest[i].peBlue = static_cast<BYTE>((s.peBlue * w + b * v) >> 8);
    lpDest[i].peFlags = 1;
  }
}

void RotatePaletteEntries(PALETTEENTRY* lpDest, int nFirst, int nLast, int nCount, int nDirection,
                          const PALETTEENTRY* lpSrc) {
  // The copy comes before the checks, so an empty range or unknown direction still delivers the
  // whole table.
  if (lpDest != lpSrc) std::memmove(lpDest, lpSrc, sizeof(PALETTEENTRY) * kEntries);
  if ((nDirection != 0 && nDirection != 1) || !ClipRange(&nFirst, &nLast)) return;
  const int nLength = nLast - nFirst + 1;
  // Negative counts wrap too: -1 in a range of 4 becomes 3.
  const int n = ((nCount % nLength) + nLength) % nLength;
  PALETTEENTRY range[kEntries];
  std::memcpy(range, lpDest + nFirst, sizeof(PALETTEENTRY) * nLength);
  for (int k = 0; k < nLength; ++k) {
    // With n = 1, A B C D becomes D A B C in direction 0 and B C D A in direction 1.
    if (nDirection == 0)
      lpDest[nFirst + (k + n) % nLength] = range[k];
    else
      lpDest[nFirst + k] = range[(k + n) % nLength];
  }
}
