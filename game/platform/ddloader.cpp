// DirectDraw bitmap loader: pixels of a BMP file into an off-screen surface, with
// cell mirroring and the optional palette-index image.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "common/win/mesbox.h"
#include "game/platform/ddlayer.h"

namespace {

// Source row or column s of a mirrored copy: its destination, or -1 past the last whole cell.
int Remap(int s, int nCell, int nSize) {
  // A cell size of 0 means no mirroring on this axis.
  if (nCell <= 0) return s;
  // With cells of 8 in a size of 20, 0 goes to 7 and 8 to 15, but 16 would go to 23 and gives -1.
  int d = DDMirrorIndex(s, nCell);
  return d < nSize ? d : -1;
}

// 8-bit indices, or 24-bit pixels converted to 16 bits; rows of the DIB are bottom-up.
void CopyPixels(DDSURFACEDATA* lpSD, const BITMAP& bm, int nBpp, int nMirrorWidth, int nMirrorHeight) {
  DDSURFACEDESC2 desc = {};
  void* lpPixels = nullptr;
  if (!DDLock(lpSD, &desc, &lpPixels, nBpp) || !lpPixels) return;
  const BYTE* bits = static_cast<const BYTE*>(bm.bmBits);
  // Columns beyond the surface are cut off before mirroring, so whole cells are counted within the
  // clipped width.
  const int w = std::min<int>(bm.bmWidth, static_cast<int>(desc.dwWidth));
  for (int sy = 0; sy < bm.bmHeight; ++sy) {
    const int dy = Remap(sy, nMirrorHeight, bm.bmHeight);
    if (dy < 0 || dy >= static_cast<int>(desc.dwHeight)) break;
    // The top row of the picture is the last one in memory: of 3 rows, sy 0 reads row 2.
    // bmWidthBytes includes the padding at the end of each row.
    const BYTE* src = bits + (bm.bmHeight - 1 - sy) * bm.bmWidthBytes;
    BYTE* dst = static_cast<BYTE*>(lpPixels) + dy * desc.lPitch;
    for (int sx = 0; sx < w; ++sx) {
      const int dx = Remap(sx, nMirrorWidth, w);
      // The first -1 marks the start of the partial cell at the edge. Its other columns map
      // outside as well (16..19 to 23..20 in a width of 20), so the loop can end.
      if (dx < 0) break;
      if (nBpp == 8) {
        dst[dx] = src[sx];
        continue;
      }
      // A 24-bit DIB stores blue, green, red in that order.
      const DWORD px = DDPixelFrom24(src[sx * 3 + 2], src[sx * 3 + 1], src[sx * 3]);
      reinterpret_cast<WORD*>(dst)[dx] = static_cast<WORD>(px);
    }
  }
  lpSD->lpDD->lpSurface->Unlock(nullptr);
}

// The route for depths CopyPixels does not handle: GDI converts the pixels. The surface stays
// locked from GetDC until ReleaseDC, so nothing else may lock it in between.
void CopyWithGdi(DDSURFACEDATA* lpSD, HDC hdcBmp, const BITMAP& bm, int nMirrorWidth, int nMirrorHeight) {
  HDC hdc = nullptr;
  if (FAILED(lpSD->lpDD->lpSurface->GetDC(&hdc))) return;
  if (!nMirrorWidth && !nMirrorHeight) {
    BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, hdcBmp, 0, 0, SRCCOPY);
  } else {
    // An axis without mirroring is treated as one cell as long as the picture. As in Remap, a
    // partial cell at the edge is not copied.
    const int cw = nMirrorWidth ? nMirrorWidth : bm.bmWidth;
    const int ch = nMirrorHeight ? nMirrorHeight : bm.bmHeight;
    for (int y = 0; y + ch <= bm.bmHeight; y += ch) {
      for (int x = 0; x + cw <= bm.bmWidth; x += cw) {
        // A negative extent makes StretchBlt draw backwards from the start point: the cell at x 8
        // with width 8 starts at 15 and ends at 8, the same result as DDMirrorIndex.
        const int dx = nMirrorWidth ? x + cw - 1 : x, dw = nMirrorWidth ? -cw : cw;
        const int dy = nMirrorHeight ? y + ch - 1 : y, dh = nMirrorHeight ? -ch : ch;
        StretchBlt(hdc, dx, dy, dw, dh, hdcBmp, x, y, cw, ch, SRCCOPY);
      }
    }
  }
  lpSD->lpDD->lpSurface->ReleaseDC(hdc);
}

// Recovers palette indices from converted pixels by searching PaletteTable for each one. The
// lowest matching index wins when colours repeat, and a pixel without a match keeps the 0 from the
// allocation.
bool BuildIndexImage(DDSURFACEDATA* lpSD, int nBpp) {
  DDSURFACEDESC2 desc = {};
  void* lpPixels = nullptr;
  if (!DDLock(lpSD, &desc, &lpPixels, nBpp) || !lpPixels) {
    OutOfMemoryExit();
    return false;
  }
  const int nBytes = nBpp / 8;
  // The index image has the surface's pitch as its row length, not its width: with 1280 bytes per
  // row at 16 bits, pixel (3, 2) is at 2 * 640 + 3 = 1283.
  const int nPitchPixels = static_cast<int>(desc.lPitch) / nBytes;
  const int h = static_cast<int>(desc.dwHeight), w = static_cast<int>(desc.dwWidth);
  delete[] lpSD->lpDD->lpIndexImage;
  lpSD->lpDD->lpIndexImage = new BYTE[static_cast<size_t>(nPitchPixels) * h]();
  for (int y = 0; y < h; ++y) {
    const BYTE* row = static_cast<const BYTE*>(lpPixels) + y * desc.lPitch;
    for (int x = 0; x < w; ++x) {
      for (int k = 0; k < 256; ++k) {
        const PALETTEENTRY& e = PaletteTable[k];
        bool bMatch;
        if (nBytes == 2) {
          const BYTE rgb[3] = {e.peRed, e.peGreen, e.peBlue};
          bMatch = reinterpret_cast<const WORD*>(row)[x] == static_cast<WORD>(DDRGBToPixel(rgb));
        } else {
          const BYTE* p = row + x * nBytes;
          bMatch = p[2] == e.peRed && p[1] == e.peGreen && p[0] == e.peBlue;
        }
        if (bMatch) {
          lpSD->lpDD->lpIndexImage[y * nPitchPixels + x] = static_cast<BYTE>(k);
          break;
        }
      }
    }
  }
  lpSD->lpDD->lpSurface->Unlock(nullptr);
  return true;
}

}  // namespace

DWORD DDPixelFrom24(BYTE r, BYTE g, BYTE b) {
  const BYTE* key = lpDDContext ? lpDDContext->Trans16 : nullptr;
  // Trans16 is held as blue, green, red. Only a source pixel equal in all three becomes the
  // transparent value.
  if (key && b == key[0] && g == key[1] && r == key[2]) return dwTransColor;
  const PIXELFORMATINFO& pf = pfSurface;
  // In A1R5G5B5, red 255, green 128 and blue 0 become 31, 15 and 0, which makes 0x7DE0. The
  // division rounds down, so several source colours share one pixel value.
  DWORD px = static_cast<DWORD>(r * pf.nRedMax / 255) << pf.nRedShift |
             static_cast<DWORD>(g * pf.nGreenMax / 255) << pf.nGreenShift |
             static_cast<DWORD>(b * pf.nBlueMax / 255) << pf.nBlueShift;
  // A colour that only converts to the key must stay visible: one blue step away.
  if (px == dwTransColor) {
    // At full blue the step goes down, because adding 1 would carry into the channel above: 0x7C1F
    // becomes 0x7C1E.
    const bool bBlueAtMax = static_cast<int>((px >> pf.nBlueShift) & pf.nBlueMax) == pf.nBlueMax;
    px = bBlueAtMax ? px - (1u << pf.nBlueShift) : px + (1u << pf.nBlueShift);
  }
  return px;
}

bool DDLoadBitmap(DDSURFACEDATA* lpSD, const char* lpPath, int nBpp, int bKeepIndexImage, int nMirrorWidth,
                  int nMirrorHeight) {
  // Having no file to load, or running on Direct3D, counts as success and leaves the surface
  // alone.
  if (!lpPath || !lpPath[0] || lpD3DContext) return true;
  if (!lpSD->lpDD || !lpSD->lpDD->lpSurface) return false;
  HBITMAP hBmp = DDLoadBitmapFile(lpPath);
  if (!hBmp) return false;
  const bool bOk = DDCopyBitmap(lpSD, hBmp, lpPath, nBpp, bKeepIndexImage, nMirrorWidth, nMirrorHeight);
  DeleteObject(hBmp);
  return bOk;
}

bool DDCopyBitmap(DDSURFACEDATA* lpSD, HBITMAP hBmp, const char* lpPath, int nBpp, int bKeepIndexImage,
                  int nMirrorWidth, int nMirrorHeight) {
  if (!lpSD->lpDD || !lpSD->lpDD->lpSurface) return false;
  HDC hdcBmp = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdcBmp, hBmp);
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  // Only this direct route passes through DDPixelFrom24. It needs bmBits, which is set for a DIB
  // section and null for a device bitmap.
  if (bm.bmBits && ((nBpp == 8 && bm.bmBitsPixel == 8) || (nBpp == 16 && bm.bmBitsPixel == 24)))
    CopyPixels(lpSD, bm, nBpp, nMirrorWidth, nMirrorHeight);
  else
    CopyWithGdi(lpSD, hdcBmp, bm, nMirrorWidth, nMirrorHeight);
  // The bitmap must be out of the DC before the caller deletes it; GDI does not delete a selected
  // one.
  SelectObject(hdcBmp, old);
  DeleteDC(hdcBmp);
  lpSD->nWidth = lpSD->nTexWidth = bm.bmWidth;
  lpSD->nHeight = lpSD->nTexHeight = bm.bmHeight;
  // The mirror sizes and the path are kept because DDReloadSurface repeats the load from them.
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  FormatBounded(lpSD->szFileName, DD_PATH_SIZE, "%s", lpPath);
  // An 8-bit surface already holds indices, so it needs no separate image; one left from an
  // earlier load is dropped below.
  if (bKeepIndexImage && nBpp != 8) return BuildIndexImage(lpSD, nBpp);
  delete[] lpSD->lpDD->lpIndexImage;
  lpSD->lpDD->lpIndexImage = nullptr;
  return true;
}

// Repeats the last load with its mirroring, and rebuilds the index image only if there is one now.
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp) {
  if (lpD3DContext) return true;
  const bool bIndex = lpSD->lpDD && lpSD->lpDD->lpIndexImage;
  // A local copy, because DDCopyBitmap writes the path back into szFileName and would otherwise
  // format the buffer onto itself.
  char szPath[DD_PATH_SIZE];
  FormatBounded(szPath, sizeof szPath, "%s", lpSD->szFileName);
  return DDLoadBitmap(lpSD, szPath, nBpp, bIndex, lpSD->nMirrorWidth, lpSD->nMirrorHeight);
}

HBITMAP DDLoadBitmapFile(const char* lpPath) {
  // LR_CREATEDIBSECTION keeps the file's own depth and makes bmBits readable; without it
  // DDCopyBitmap would have to take the GDI route.
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, lpPath, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

bool DDBitmapFileSize(const char* lpPath, int* lpWidth, int* lpHeight) {
  HBITMAP hBmp = DDLoadBitmapFile(lpPath);
  // On failure the caller's width and height are left untouched.
  if (!hBmp) return false;
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  DeleteObject(hBmp);
  *lpWidth = bm.bmWidth;
  *lpHeight = bm.bmHeight;
  return true;
}
