// The graphics layer as game code sees it. On Windows these are the very functions of
// game/platform, whose header builds on this one, so a signature can drift only with a
// compile error; native builds link the null back end, which records what was asked and
// draws nothing. Portable code never sees a field of a surface record.
#pragma once

#include "common/wintypes.h"

struct DDSURFACEDATA;

extern DDSURFACEDATA sdPrimary, sdBackBuffer;

// What the display was opened with.
struct DDDISPLAYINFO {
  int nBackEnd;  // 0 DirectDraw, other Direct3D 9
  int nBpp;
  int nWindowMode;  // 0 full screen, 1 window
  int nVSync;
};
DDDISPLAYINFO DDGetDisplayInfo();
// 0 for a null record.
int DDSurfaceWidth(const DDSURFACEDATA* lpSD);
int DDSurfaceHeight(const DDSURFACEDATA* lpSD);
// The bitmap of surface definition 0, source of the colour table and transparent colour.
const char* DDPaletteBitmapPath();

// ---- fills ----
HRESULT DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nPalNum);
HRESULT DDFillSurface(DDSURFACEDATA* lpSD, int nPalNum);
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, DWORD dwColor);

// ---- blits and their Direct3D states ----
// The colour-key flag of the blits.
enum { BLT_KEYED = 1 };
HRESULT DDBltFast(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags);
HRESULT DDBltStretch(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                     int sw, int sh, DWORD dwFlags);
HRESULT DDBltEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                DWORD dwFlags, const int* lpBlend);
HRESULT DDBltStretchEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                       int sy, int sw, int sh, DWORD dwFlags, const int* lpBlend);
void DDSetDiffuse(DWORD dwColor);  // a D3DCOLOR
void DDResetDiffuse();
void DDSetColorOp(int nOp);
void DDResetColorOp();
void DDResetAlphaOp();

// ---- presentation ----
void DDUseVirBackBuffer(int bOn);
// Direct3D present; false only when the device is lost.
bool DDPresent();
// DirectDraw: whether the primary surface reports its content lost.
bool DDIsPrimaryLost();
// Windowed DirectDraw: the back buffer onto the window's client rectangle of the
// primary surface, after the vertical blank when asked.
HRESULT DDBltToClient(int bWaitVBlank);
// Full-screen DirectDraw: flip, waiting until it can be done.
HRESULT DDFlip();

// ---- colours and palettes ----
bool DDLoadPaletteFromFile(PALETTEENTRY* lpTable, const char* lpPath);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);
bool DDSetTransmitFromFile(const char* lpPath);
DWORD PalNumToRGB(DWORD dwPalNum);
// The transparent colour as the layer stores it in an off-screen surface: a DDFillRectColor
// with it leaves the pixels transparent to keyed blits.
DWORD DDTransparentPixel();
// Entries nFirst.. of the DirectDraw palette from the same entries of lpTable;
// false without a DirectDraw palette.
bool DDSetPaletteEntries(const PALETTEENTRY* lpTable, int nFirst, int nCount);

// ---- restore and blend table ----
// DirectDraw: restores lost surfaces and reloads their bitmaps; always true.
bool DDRestore();
// Entry [a x 256 + b]: the palette index showing colour b laid half-transparently over a.
extern BYTE BlendTable[65536];
// The layer's colour table, in the channel widths of the display (the colour blend's colours).
extern PALETTEENTRY PaletteTable[256];
// Fills the table from a file (DirectDraw only; Direct3D answers true at once).
bool DDLoadBlendTable(BYTE* lpTable, const char* lpPath);

// ---- frames, numbers and composite blits ----
// A frame of thickness t inside the rectangle, in a palette colour.
void DDFrameRect(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int t, int nPalNum);
// The top-left nWidth x nHeight of lpSrc at (x, y), framed outside by t.
void DDDrawFrame(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int t,
                 int nPalNum);
// A decimal value from a strip of the digits 0 to 9 (each dw x dh, from sx, sy), padded
// right-aligned (or centred) to nField digits.
void DDDrawNumber(DDSURFACEDATA* lpDest, int x, int y, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags, int nValue, int nField, int bCentre);
// Strips of thickness nStrip displaced by trunc(A x sin(k x (phase + S))), S growing by
// (360 / length) x nStrip per strip: columns displaced vertically when bVertical, else rows.
void DDBltWave(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int k, double dAmplitude, int nPhase,
               int nStrip, DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical);
// Strips of thickness nStrip, odd ones shifted by -nOffset, even ones by +nOffset.
void DDBltStripe(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical);
// A card turning over (direction 0 about the vertical axis, 1 the horizontal) at phase nPhase.
void DDBltSqueeze(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx,
                  int fy, DDSURFACEDATA* lpBack, int bx, int by, int sw, int sh, DWORD dwFlags, int nPhase,
                  int nDirection);
// The four quarters of the rectangle moved outward by nGap.
void DDBltSplit(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nGap, DWORD dwFlags);
// The disc of radius r around (scx, scy), within hw and hh of it, copied around (cx, cy)
// in bands of nBand rows.
void DDBltCircle(DDSURFACEDATA* lpDest, int cx, int cy, int hw, int hh, int r, int nBand, DDSURFACEDATA* lpSrc,
                 int scx, int scy, DWORD dwFlags);

// ---- colour tables and screen fades ----
void DDBlendPalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int w, BYTE r, BYTE g, BYTE b,
                    const PALETTEENTRY* lpSrc);
// At 8 and 16 bits only.
void DDRotatePalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int nCount, int nDirection,
                     const PALETTEENTRY* lpSrc);
// One step per frame; true on the call that completes the fade.
bool DDFadeOut(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* lpSrc, BYTE bJump);
bool DDFadeIn(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrc, BYTE bJump);

// ---- blur, mosaic, lens, colour blend, half-transparency, tint and rotation ----
bool DDBlurBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int sx, int sy, DWORD dwFlags);
// Mosaic of n x n blocks.
bool DDEffectBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int n, DDSURFACEDATA* lpSrc, int sx,
                 int sy, DWORD dwFlags);
bool DDLensBlt(DDSURFACEDATA* lpDest, int cx, int cy, int r, int d, DDSURFACEDATA* lpSrc, int scx, int scy,
               DWORD dwFlags);
bool DDColorBlendBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                     int sy, DWORD dwFlags, const PALETTEENTRY* lpColorTable, const BYTE* lpBlendTable, int nColor,
                     int nStrength);
bool DDHalfBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
               DWORD dwFlags, const BYTE* lpBlendTable);
// Direct3D only: the rectangle tinted toward the colour, nAlpha 0 all colour.
int DDChangeColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue);
bool DDBltRotate(DDSURFACEDATA* lpDest, int dcx, int dcy, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags);
