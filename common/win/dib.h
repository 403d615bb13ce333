// The editor's drawing surface: a top-down DIB section in its own memory DC, with an
// optional mask DIB of the same size, a font and a pen.
#pragma once

#include <windows.h>

struct DIBLOADSETUP {
  char szPath[MAX_PATH];
  int nBits;    // for an empty bitmap ("E") only
  int bMask;
  int nCellW;
  int nCellH;
  int nWidth;   // for an empty bitmap only
  int nHeight;  // for an empty bitmap only
};

class cDibBitmap {
 public:
  cDibBitmap();
  ~cDibBitmap();
  cDibBitmap(const cDibBitmap&) = delete;
  cDibBitmap& operator=(const cDibBitmap&) = delete;

  int Create(int nWidth, int nHeight, int nBits, int bMask);
  int Load(const DIBLOADSETUP* lpSetup);
  int Load(const char* lpPath, int nBits, int bMask, int nCellW, int nCellH);
  void Release();

  void Blt(int x, int y, int w, int h, const cDibBitmap* lpSrc, int sx, int sy, int bIgnoreMask);
  void StretchBlt(int x, int y, int w, int h, const cDibBitmap* lpSrc, int sx, int sy, int sw, int sh,
                  int bIgnoreMask);
  void Fill(COLORREF color);
  void FillRGB(const BYTE* lpBgr);
  void CreateFont(const char* lpFace, int nWidth, int nHeight);
  void DrawText(int x, int y, const char* lpText, COLORREF color, int nBkMode);
  int SelectPen(int nStyle, int nWidth, COLORREF color);
  int ReleasePen();
  void Line(int x1, int y1, int x2, int y2);
  void Frame(int x, int y, int w, int h);
  void DrawGrid(int x, int y, int w, int h, int nCellW, int nCellH, COLORREF color);

  HDC GetDC() const { return m_hDC; }
  BYTE* GetBits() const { return m_lpBits; }
  BYTE* GetMaskBits() const { return m_lpMaskBits; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBitCount() const { return m_bm.bmBitsPixel; }
  // Bytes per row: DIB rows are padded to 4 bytes.
  int GetStride() const { return m_bm.bmWidthBytes; }

 private:
  HDC m_hDC;
  HBITMAP m_hBitmap;
  HBITMAP m_hOldBitmap;
  BITMAP m_bm;
  BYTE* m_lpBits;
  int m_nWidth;
  int m_nHeight;
  HFONT m_hFont;
  HDC m_hMaskDC;
  HBITMAP m_hMaskBitmap;
  HBITMAP m_hOldMaskBitmap;
  BYTE* m_lpMaskBits;
  HPEN m_hPen;
  HPEN m_hOldPen;
  int m_nSpare1;
  int m_nSpare2;
};

int LoadDibPalette(const char* lpPath);
void SetTransparentIndex(DWORD dwColor);
void SetMaskIndex(const BYTE* lpBgr);
void SetTransparentColor24(const BYTE* lpBgr);
int DrawTextF(cDibBitmap* lpBitmap, int x, int y, const char* lpFormat, ...) __attribute__((format(printf, 4, 5)));

// The process-wide colour state, read by the editor's drawing code.
const RGBQUAD* GetDibPalette();
int GetTransparentIndex();
int GetMaskIndex();
