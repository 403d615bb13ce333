// Colour tables of 256 entries (red, green, blue, flag): blends and rotations.
#pragma once

#include "common/wintypes.h"

// Entries first..last of lpSrc into lpDest, mixed toward (r, g, b): per channel
// (source x w + colour x (256 - w)) >> 8, flag 1. The range is kept inside the table.
// lpDest may be lpSrc.
void BlendPaletteEntries(PALETTEENTRY* lpDest, int nFirst, int nLast, int w, BYTE r, BYTE g, BYTE b,
                         const PALETTEENTRY* lpSrc);
// The whole of lpSrc into lpDest with entries first..last turned by n places: direction
// 0 toward last (the entries falling off the end come back at first), 1 toward first;
// any other direction only copies. The range is kept inside the table and n is taken
// modulo its length. lpDest may be lpSrc.
void RotatePaletteEntries(PALETTEENTRY* lpDest, int nFirst, int nLast, int nCount, int nDirection,
                          const PALETTEENTRY* lpSrc);
