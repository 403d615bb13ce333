// Frames and numbers drawn from fills and blits: the text windows' frames and the
// digit-strip numbers.
#include "game/platform/ddlayer.h"

void DDFrameRect(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int t, int nPalNum) {
  DDFillRect(lpDest, x, y, nWidth, t, nPalNum);
  DDFillRect(lpDest, x, y + nHeight - t, nWidth, t, nPalNum);
  DDFillRect(lpDest, x, y, t, nHeight, nPalNum);
  DDFillRect(lpDest, x + nWidth - t, y, t, nHeight, nPalNum);
}

void DDDrawFrame(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int t,
                 int nPalNum) {
  DDBltFast(lpDest, x, y, nWidth, nHeight, lpSrc, 0, 0, 0);
  DDFrameRect(lpDest, x - t, y - t, nWidth + 2 * t, nHeight + 2 * t, t, nPalNum);
}

// A negative value draws nothing: there is no digit for its sign in the strip.
void DDDrawNumber(DDSURFACEDATA* lpDest, int x, int y, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags, int nValue, int nField, int bCentre) {
  if (nValue < 0) return;
  int digits[10];
  int nCount = 0;
  for (int v = nValue; nCount == 0 || v != 0; v /= 10) digits[nCount++] = v % 10;
  if (nCount < nField) x += bCentre ? (nField - nCount) * dw / 2 : (nField - nCount) * dw;
  for (int i = nCount - 1; i >= 0; --i) {
    DDBltFast(lpDest, x, y, dw, dh, lpSrc, sx + dw * digits[i], sy, dwFlags);
    x += dw;
  }
}
