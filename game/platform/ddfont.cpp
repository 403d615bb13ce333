// Font set-up, release, restore, the text windows and the font tables.
#include "game/platform/ddfont.h"

#include <cstdarg>

#include "common/hooks.h"
#include "common/report.h"

cCheckedList<Font*, CLOSE_POST>& FontList() {
  // Never destroyed: fonts that are globals leave it in their own destructors at exit.
  static auto* lpList = new cCheckedList<Font*, CLOSE_POST>();
  return *lpList;
}

namespace {

DWORD ColorValue(int nColor) {
  const PALETTEENTRY& e = PaletteTable[nColor & 0xFF];
  if (lpD3DContext) return 0xFF000000u | static_cast<DWORD>(e.peRed) << 16 | static_cast<DWORD>(e.peGreen) << 8 | e.peBlue;
  if (DDState.nBpp == 16) {  // the table holds raw channels at 16 bits
    const PIXELFORMATINFO& pf = pfSurface;
    return RGB(DDExpandChannel(e.peRed, pf.nRedMax), DDExpandChannel(e.peGreen, pf.nGreenMax),
               DDExpandChannel(e.peBlue, pf.nBlueMax));
  }
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

DDSURFACEDATA* TableRecord(int nIndex) {
  if (!DDState.lpSurfaceData || nIndex < 0 || nIndex >= DDState.nSurfaceCount) {
    ErrorLogF("font row surface %d is outside the surface table", nIndex);
    return nullptr;
  }
  return &DDState.lpSurfaceData[nIndex];
}

}  // namespace

Font::~Font() {
  Release();
  FontList().remove(this);
}

void Font::Create(const char* lpFace, int nCharWidthIn, int nCharHeightIn, int nCellWidthIn, int nLineHeightIn,
                  int nColorIn, DDSURFACEDATA* lpSkinIn, int nFrameThicknessIn, int nFrameColorIn,
                  DDSURFACEDATA* lpGlyphsIn) {
  DDCopyText(szFace, sizeof szFace, lpFace);  // cut to what the font records hold
  nCharWidth = nCharWidthIn;
  nCharHeight = nCharHeightIn;
  nCellWidth = nCellWidthIn;
  nLineHeight = nLineHeightIn;
  nColor = nColorIn;
  dwColorValue = ColorValue(nColorIn);
  lpSkin = lpSkinIn;
  nFrameThickness = nFrameThicknessIn;
  nFrameColor = nFrameColorIn;
  lpGlyphs = lpGlyphsIn;
  bGlyphs = lpGlyphsIn != nullptr;

  if (lpD3DContext) {
    D3DXFONT_DESCA desc = {};
    desc.Height = nCharHeight;
    desc.Width = 0;
    desc.Weight = FW_NORMAL;
    desc.MipLevels = 0;
    desc.Italic = FALSE;
    desc.CharSet = SHIFTJIS_CHARSET;
    desc.OutputPrecision = OUT_DEFAULT_PRECIS;
    desc.Quality = DEFAULT_QUALITY;
    desc.PitchAndFamily = DEFAULT_PITCH;
    DDCopyText(desc.FaceName, sizeof desc.FaceName, szFace);
    if (lpDevice) {
      if (FAILED(D3DXCreateFontIndirectA(lpDevice, &desc, &lpD3DXFont))) lpD3DXFont = nullptr;
      if (FAILED(D3DXCreateSprite(lpDevice, &lpSprite))) lpSprite = nullptr;
    }
    if (!Work.lpDT) DDCreateSurface(&Work, sdBackBuffer.nWidth, sdBackBuffer.nHeight, 1, 0, 0, 0, 0);
    nFontNo = lpD3DContext->nFontCount++;
  } else {
    // Unsmoothed: the text reaches its destination by a keyed copy, which would carry
    // smoothed edges over with the key colour blended in, as a fringe.
    hFont = CreateFontA(nCharHeight, nCharWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, szFace);
    if (!Work.lpDD && !DDCreateSurface(&Work, sdBackBuffer.nWidth, sdBackBuffer.nHeight, 1, 0, 0, 0, 0)) {
      ErrorLogF("DDCreateSurface Font::Work");
      CloseMainWindow(CLOSE_POST);
      return;
    }
    if (lpDDContext) nFontNo = lpDDContext->nCounter++;
  }
  for (Font* p : FontList())
    if (p == this) return;
  FontList().push_back(this);
}

// The work surface goes with the font on both back ends: it is the font's own, and a
// Direct3D one left behind would stay on the reset list after the device is gone.
void Font::Release() {
  for (IUnknown** lplp : {&lpObject1, &lpObject2}) {
    if (*lplp) (*lplp)->Release();
    *lplp = nullptr;
  }
  if (lpD3DXFont) lpD3DXFont->Release();
  lpD3DXFont = nullptr;
  if (lpSprite) lpSprite->Release();
  lpSprite = nullptr;
  if (hFont) DeleteObject(hFont);
  hFont = nullptr;
  DDReleaseSurface(&Work);
}

// The reset has released what the font and sprite held in the device (they were told
// the device was lost); they make it again here.
void Font::Restore() {
  if (lpD3DContext) {
    if (lpD3DXFont) lpD3DXFont->OnResetDevice();
    if (lpSprite) lpSprite->OnResetDevice();
    return;
  }
  if (Work.lpDD && Work.lpDD->lpSurface && Work.lpDD->lpSurface->IsLost() == DDERR_SURFACELOST)
    Work.lpDD->lpSurface->Restore();
}

int Font::DrawF(DDSURFACEDATA* lpDest, int x, int y, const char* lpFormat, ...) {
  char buf[FONT_DRAWF_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  return Draw(lpDest, x, y, buf, 0);
}

void Font::CentreOnSkin(int* x, int* y, int nWidth, int nHeight) const {
  const DDSURFACEDATA* lpRef = lpSkin ? lpSkin : &sdBackBuffer;
  if (*x == FONT_CENTRE) *x = lpRef->nWidth / 2 - nWidth / 2;
  if (*y == FONT_CENTRE) *y = lpRef->nHeight / 2 - nHeight / 2;
}

void Font::DrawWindow(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight) {
  CentreOnSkin(&x, &y, nWidth, nHeight);
  DDDrawFrame(lpDest, x, y, nWidth, nHeight, lpSkin, nFrameThickness, nFrameColor);
}

void Font::DrawTextWindow(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, const char* lpText,
                          int nMargin) {
  if (nWidth == 0 || nHeight == 0) {
    const SIZE size = Measure(lpText);
    if (nWidth == 0) nWidth = nMargin + size.cx;
    if (nHeight == 0) nHeight = size.cy;
  }
  CentreOnSkin(&x, &y, nWidth, nHeight);
  DDDrawFrame(lpDest, x, y, nWidth, nHeight, lpSkin, nFrameThickness, nFrameColor);
  Draw(lpDest, x + nMargin, y, lpText, 0);
}

bool CreateTableFonts(Font* lpFonts, const FONTROW* lpRows, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const FONTROW& r = lpRows[i];
    lpFonts[i].Create(r.szFace, r.nCharWidth, r.nCharHeight, r.nCellWidth, r.nLineHeight, r.nColor,
                      TableRecord(r.nSkin), r.nFrameThickness, r.nFrameColor, TableRecord(r.nGlyphs));
  }
  return true;
}

bool CreateDigitStrips(DDSURFACEDATA* lpStrips, const DDSURFACEDEF* lpDefs, int nCount, Font* lpFonts,
                       const FONTROW* lpRows) {
  for (int i = 0; i < nCount; ++i) {
    const DDSURFACEDEF& d = lpDefs[i];
    DDCreateSurface(&lpStrips[i], 10 * lpRows[i].nCellWidth, lpRows[i].nLineHeight, d.bColorKey, d.nMemory,
                    d.bSystemMemTexture, d.bNoTexture, 0);
    DrawDigitStrip(&lpStrips[i], &lpFonts[i]);
  }
  return true;
}

void DrawDigitStrip(DDSURFACEDATA* lpStrip, Font* lpFont) {
  DDFillRect(lpStrip, 0, 0, lpStrip->nWidth, lpStrip->nHeight, 0);
  lpFont->Draw(lpStrip, 0, 0, "0123456789", 0);
}
