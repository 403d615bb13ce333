// The colour table, the transparent colour and palette numbers as pixel values.
#include <cstring>

#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "common/win/mesbox.h"

namespace {

// Ten entries at each end, 0 to 9 and 246 to 255, are where Windows keeps its static colours: 9
// and 246 give PC_EXPLICIT, 10 and 245 give PC_RESERVED.
BYTE FlagOf(int i) { return (i < 10 || i > 245) ? PC_EXPLICIT : PC_RESERVED; }

// Colour-table entry 0 of an 8-bit bitmap file (blue, green, red); false for other files.
bool ReadColorZero(const char* lpPath, BYTE* lpBGR) {
  HBITMAP hBmp = DDLoadBitmapFile(lpPath);
  if (!hBmp) return false;
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  bool bOk = false;
  if (bm.bmBitsPixel == 8) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, hBmp);
    RGBQUAD q = {};
    // The table is read through the DC the bitmap is selected into. The call returns the number of
    // entries copied, so 1 means q was filled.
    if (GetDIBColorTable(hdc, 0, 1, &q) == 1) {
      lpBGR[0] = q.rgbBlue;
      lpBGR[1] = q.rgbGreen;
      lpBGR[2] = q.rgbRed;
      bOk = true;
    }
    // The bitmap has to leave the DC first, since DeleteObject fails on one that is still
    // selected.
    SelectObject(hdc, old);
    DeleteDC(hdc);
  }
  DeleteObject(hBmp);
  return bOk;
}

// Component v (0..255) reduced to a field of the given maximum and placed at its shift.
DWORD Scale(int v, int nMax, int nShift) { return static_cast<DWORD>(DDReduceChannel(v, nMax)) << nShift; }

}  // namespace

// Fills lpTable from the file's own colour table, then brings it in line with the display depth.
// False only when the bitmap cannot be loaded: if the surface below cannot be made, the file's
// colours stay in lpTable and the result is still true.
bool DDLoadPaletteFromFile(PALETTEENTRY* lpTable, const char* lpPath) {
  HBITMAP hBmp = DDLoadBitmapFile(lpPath);
  if (!hBmp) return false;
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, hBmp);
  // Zeroed first, so entries beyond a shorter colour table come out black.
  RGBQUAD colors[256] = {};
  GetDIBColorTable(hdc, 0, 256, colors);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(hBmp);
  for (int i = 0; i < 256; ++i) {
    lpTable[i].peRed = colors[i].rgbRed;
    lpTable[i].peGreen = colors[i].rgbGreen;
    lpTable[i].peBlue = colors[i].rgbBlue;
    lpTable[i].peFlags = FlagOf(i);
  }
  if (DDState.nBpp == 8 && lpDDContext) {
    if (DDState.lpPalette) DDState.lpPalette->SetEntries(0, 0, 256, lpTable);
  } else if (DDState.nBpp == 16 || DDState.nBpp == 24 || DDState.nBpp == 32) {
    // The colours are read again from a surface made from the picture, so they have passed through
    // its pixel format. At 24 bits DDGetPaletteFromSurface returns at once and the file's colours
    // stay.
    DDSURFACEDATA temp;
    if (DDCreateSurfaceFromFile(&temp, lpPath, 0, DDState.nBpp, 1, 0, 0, 0, 0, 0, 0) == 0)
      DDGetPaletteFromSurface(lpTable, &temp);
    DDReleaseSurface(&temp);
  }
  return true;
}

// Under Direct3D two values are kept apart: the texture key, set to 0, and the key colour, which
// is the given colour as a pixel. Without Direct3D only dwTransColor and Trans32 are set, at 16 or
// 32 bits; at 8 bits dwTransColor stays as it was.
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue) {
  const PIXELFORMATINFO& pf = pfSurface;
  if (lpD3DContext) {
    D3DCONTEXT& c = *lpD3DContext;
    c.TransRGB[0] = cbBlue;
    c.TransRGB[1] = cbGreen;
    c.TransRGB[2] = cbRed;
    if (DDState.nBpp == 16) {
      c.dwTexKey32 = 0;
      c.dwKeyColor32 = 0;
      c.wTexKey16 = 0;
      // Scaled to the field widths like every other conversion of the layer: masking
      // the low bits would turn most colours into a different key (128 into 0).
      c.wKeyColor16 = static_cast<WORD>(Scale(cbBlue, pf.nBlueMax, pf.nBlueShift) |
                                        Scale(cbGreen, pf.nGreenMax, pf.nGreenShift) |
                                        Scale(cbRed, pf.nRedMax, pf.nRedShift) |
                                        static_cast<DWORD>(pf.nAlphaMax & 1) << pf.nAlphaShift);
      dwTransColor = c.wKeyColor16;
    } else if (DDState.nBpp == 32) {
      c.dwTexKey32 = 0;
      // An opaque ARGB value: red 255, green 0, blue 255 gives 0xFFFF00FF. Unlike at 16 bits,
      // dwTransColor then takes the texture key, not this colour.
      c.dwKeyColor32 = 0xFF000000u | static_cast<DWORD>(cbRed) << 16 | static_cast<DWORD>(cbGreen) << 8 | cbBlue;
      c.wTexKey16 = 0;
      c.wKeyColor16 = 0;
      dwTransColor = c.dwTexKey32;
    }
    return;
  }
  if (DDState.nBpp == 16) {
    dwTransColor = (Scale(cbGreen, pf.nGreenMax, pf.nGreenShift) | Scale(cbBlue, pf.nBlueMax, pf.nBlueShift) |
                    Scale(cbRed, pf.nRedMax, pf.nRedShift)) &
                   0xFFFF;
    ErrorLogF("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
    // Widens a field to 0..255 again, so the message shows what is left of the colour after the
    // reduction.
    auto back = [](DWORD v, int nShift, int nMax) { return DDExpandChannel(DDChannel(v, nShift, nMax), nMax); };
    DebugMesBoxF("Tr %lu RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<unsigned long>(dwTransColor),
                            cbRed, cbGreen, cbBlue, back(dwTransColor, pf.nRedShift, pf.nRedMax),
                            back(dwTransColor, pf.nGreenShift, pf.nGreenMax),
                            back(dwTransColor, pf.nBlueShift, pf.nBlueMax));
  } else if (DDState.nBpp == 32) {
    // Placed by the primary's own masks: blue in the high byte would key the wrong
    // colour on the usual X8R8G8B8 desktop whenever red and blue differ.
    dwTransColor = Scale(cbRed, pf.nRedMax, pf.nRedShift) | Scale(cbGreen, pf.nGreenMax, pf.nGreenShift) |
                   Scale(cbBlue, pf.nBlueMax, pf.nBlueShift);
    if (lpDDContext) {
      lpDDContext->Trans32[0] = cbBlue;
      lpDDContext->Trans32[1] = cbGreen;
      lpDDContext->Trans32[2] = cbRed;
    }
  }
}

// Takes the transparent colour from the first pixel of the locked picture. On failure the result
// is false and the former colour stays.
bool DDSetTransmitFromFile(const char* lpPath) {
  DDSURFACEDATA temp;
  if (DDCreateSurfaceFromFile(&temp, lpPath, 0, DDState.nBpp, 1, 0, 0, 0, 0, 0, 0) != 0) {
    DDReleaseSurface(&temp);
    ErrorLogF("%s 作成失敗！", lpPath);
    return false;
  }
  {
    // The block ends the lock object's life before temp is released below.
    cSurfaceLock lock;
    if (!lock.Lock(&temp)) {
      DDReleaseSurface(&temp);
      ErrorLogF("Lock 失敗！");
      return false;
    }
    const BYTE* p = static_cast<const BYTE*>(lock.Pixels());
    if (DDState.nBpp == 8) {
      dwTransColor = p[0];
    } else if (DDState.nBpp == 16) {
      dwTransColor = *reinterpret_cast<const WORD*>(p);
      // A file that is not 8-bit leaves Trans8BitRGB unchanged.
      if (lpD3DContext) ReadColorZero(lpPath, lpD3DContext->Trans8BitRGB);
    } else if (DDState.nBpp == 32) {
      const DWORD px = *reinterpret_cast<const DWORD*>(p);
      if (lpD3DContext) {
        // Each cast keeps one channel and the alpha is dropped: 0xFF102030 gives red 0x10, green
        // 0x20, blue 0x30.
        DDSetTransmit(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
      } else {
        dwTransColor = px;
        if (lpDDContext) {
          lpDDContext->Trans32[0] = p[0];
          lpDDContext->Trans32[1] = p[1];
          lpDDContext->Trans32[2] = p[2];
        }
      }
    }
  }
  DDReleaseSurface(&temp);
  return true;
}

// What a fill of an off-screen surface must write to make it transparent: Direct3D
// textures keep their key apart from the display's.
DWORD DDTransparentPixel() { return lpD3DContext ? lpD3DContext->dwTexKey32 : dwTransColor; }

// At 8 bits the palette number is itself the pixel value. At 16 bits as well as 32 the result is
// 32-bit ARGB, so an entry of red 1, green 2, blue 3 gives 0xFF010203.
DWORD PalNumToRGB(DWORD dwPalNum) {
  if (dwPalNum > 255) {
    ErrorLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %lu", static_cast<unsigned long>(dwPalNum));
    return 0;
  }
  if (DDState.nBpp == 8) return dwPalNum;
  if (DDState.nBpp != 16 && DDState.nBpp != 32) return 0;
  // Entry 0 counts as transparent, so its colour in PaletteTable is not used.
  if (dwPalNum == 0) return lpD3DContext ? lpD3DContext->dwTexKey32 : 0;
  const PALETTEENTRY& e = PaletteTable[dwPalNum];
  return 0xFF000000u | static_cast<DWORD>(e.peRed) << 16 | static_cast<DWORD>(e.peGreen) << 8 | e.peBlue;
}

D3DCOLOR DDKeyWordToColor(WORD wKey) {
  const PIXELFORMATINFO& pf = pfSurface;
  auto expand = [wKey](int nShift, int nMax) {
    return static_cast<D3DCOLOR>(DDExpandChannel(DDChannel(wKey, nShift, nMax), nMax));
  };
  // Only the lowest alpha bit counts, stretched to full alpha: with one alpha bit at shift 15,
  // 0x8000 gives 0xFF and 0x7FFF gives 0. A layout without alpha gives 0.
  const D3DCOLOR a = (pf.nAlphaMax && ((wKey >> pf.nAlphaShift) & 1)) ? 0xFFu : 0u;
  return a << 24 | expand(pf.nRedShift, pf.nRedMax) << 16 | expand(pf.nGreenShift, pf.nGreenMax) << 8 |
         expand(pf.nBlueShift, pf.nBlueMax);
}

// Reads the palette from a block of 16 x 16 pixels inside the picture, one pixel to an entry,
// starting at row 8. The result is 1 on every path, also when nothing was read.
int DDGetPaletteFromSurface(PALETTEENTRY* lpTable, DDSURFACEDATA* lpSD) {
  if (DDState.nBpp != 16 && DDState.nBpp != 32) return 1;
  cSurfaceLock lock;
  if (!lock.Lock(lpSD) || !lock.Pixels()) return 1;
  const PIXELFORMATINFO& pf = pfSurface;
  for (int k = 0; k < 256; ++k) {
    // Entry 37 lies at x = 37 % 16 = 5, y = 8 + 37 / 16 = 10.
    const int x = k % 16, y = 8 + k / 16;
    // A surface too small for the block leaves the entries outside it unchanged.
    if (x >= lpSD->nTexWidth || y >= lpSD->nTexHeight) continue;
    const BYTE* row = static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch();
    PALETTEENTRY& e = lpTable[k];
    if (DDState.nBpp == 16) {
      const DWORD px = reinterpret_cast<const WORD*>(row)[x];
      int r = DDChannel(px, pf.nRedShift, pf.nRedMax), g = DDChannel(px, pf.nGreenShift, pf.nGreenMax),
          b = DDChannel(px, pf.nBlueShift, pf.nBlueMax);
      if (lpD3DContext) {  // Direct3D keeps 8-bit colours; DirectDraw 16 bits the raw channels
        r = DDExpandChannel(r, pf.nRedMax);
        g = DDExpandChannel(g, pf.nGreenMax);
        b = DDExpandChannel(b, pf.nBlueMax);
      }
      e.peRed = static_cast<BYTE>(r);
      e.peGreen = static_cast<BYTE>(g);
      e.peBlue = static_cast<BYTE>(b);
    } else {
      const BYTE* px = row + x * 4;
      e.peRed = px[2];
      e.peGreen = px[1];
      e.peBlue = px[0];
      if (!lpD3DContext) e.peFlags = px[3];
    }
  }
  return 1;
}
