// Fonts of the graphics layer: Shift-JIS text in one face, size and palette colour,
// proportional or in fixed cells, with picture glyphs for 'a' to 'z' and framed text
// windows. Direct3D draws with a D3DX font and sprite, DirectDraw with GDI through the
// font's work surface.
#pragma once

#include "common/report.h"
#include "game/platform/ddlayer.h"

// One row of the game's font table.
struct FONTROW {
  char szFace[256];
  int nCharWidth, nCharHeight;
  int nCellWidth;   // 0: proportional
  int nLineHeight;
  int nColor;       // palette number
  int nSkin;        // SurfaceData index of the window skin
  int nFrameThickness, nFrameColor;
  int nGlyphs;      // SurfaceData index of the glyph strip
};

enum {
  FONT_FACE_SIZE = 32,          // a face name longer than this (with its end) is cut
  FONT_DRAWF_SIZE = 256,        // Font::DrawF's buffer; longer texts are cut
  FONT_WINDOWF_SIZE = 512,      // FontDrawWindowF's buffer (game/seam/text.h)
  FONT_CENTRE = 10000           // x or y of a window centred on the skin
};

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void Create(const char* lpFace, int nCharWidth, int nCharHeight, int nCellWidth, int nLineHeight, int nColor,
              DDSURFACEDATA* lpSkin, int nFrameThickness, int nFrameColor, DDSURFACEDATA* lpGlyphs);
  // The result of the drawing (an HRESULT value: negative on failure).
  int Draw(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, int bNoGlyphs);
  int DrawF(DDSURFACEDATA* lpDest, int x, int y, const char* lpFormat, ...) KORVANE_PRINTF(5, 6);
  void DrawWindow(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight);
  void DrawTextWindow(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, const char* lpText, int nMargin);
  // After a device reset or restored surfaces.
  void Restore();
  void Release();
  // Width and height a text takes (0 x 0 for proportional text on Direct3D).
  SIZE Measure(const char* lpText);

  int nFontNo = 0;
  HFONT hFont = nullptr;
  IUnknown* lpObject1 = nullptr;
  IUnknown* lpObject2 = nullptr;
  ID3DXFont* lpD3DXFont = nullptr;
  ID3DXSprite* lpSprite = nullptr;
  char szFace[FONT_FACE_SIZE] = "";
  int nCharWidth = 0, nCharHeight = 0;
  int nCellWidth = 0;
  int nLineHeight = 0;
  int nColor = 0;
  DWORD dwColorValue = 0;  // D3DCOLOR on Direct3D, COLORREF on DirectDraw
  int bCentreInCell = 0;
  DDSURFACEDATA Work;
  DDSURFACEDATA* lpSkin = nullptr;
  int nFrameThickness = 0, nFrameColor = 0;
  DDSURFACEDATA* lpGlyphs = nullptr;
  int bGlyphs = 0;

 private:
  struct Target;
  void DrawLines(const Target& t, int x, int y, const char* lpText, bool bLeaveLetters);
  void DrawOne(const Target& t, int x, int y, const char* lpChar, int nBytes, bool bCentred);
  void DrawGlyphs(DDSURFACEDATA* lpDest, int x, int y, const char* lpText);
  bool GlyphsReady() const;
  void CentreOnSkin(int* x, int* y, int nWidth, int nHeight) const;
  int DrawD3D(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, bool bLeaveLetters);
  int DrawDD(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, bool bLeaveLetters);
};

// Every created font, for the device-loss handling.
cCheckedList<Font*, CLOSE_POST>& FontList();

bool CreateTableFonts(Font* lpFonts, const FONTROW* lpRows, int nCount);
bool CreateDigitStrips(DDSURFACEDATA* lpStrips, const DDSURFACEDEF* lpDefs, int nCount, Font* lpFonts,
                       const FONTROW* lpRows);
void DrawDigitStrip(DDSURFACEDATA* lpStrip, Font* lpFont);
