/*
 * Draws through GDI into memory bitmaps and gives them transparency by means of masks. The
 * palette, transparent colours and mask index are shared by the whole process and read when a
 * surface is created or loaded, so they have to be set before Load. Load parses a BMP file, has
 * Create make the DIB sections, copies the pixels in and derives the mask from them. Blt and
 * StretchBlt then combine mask and picture on the target surface.
 */
#include "common/win/dib.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/win/mesbox.h"

namespace {
RGBQUAD g_palette[256];
DWORD g_dwTransColor = 0;
int g_nTransIndex = 0;
int g_nMaskIndex = 0;
// Blue, green, red, the byte order of a 24-bit DIB pixel, so that Load can compare it with memcmp.
BYTE g_trans24[3] = {0, 0, 0};

const char kCannotRead[] = "%s が読み込めません！";
}  // namespace

const RGBQUAD* GetDibPalette() { return g_palette; }
int GetTransparentIndex() { return g_nTransIndex; }
int GetMaskIndex() { return g_nMaskIndex; }

// Surfaces copy the palette in Create, so a palette loaded later does not recolour those that
// already exist.
int LoadDibPalette(const char* lpPath) { return LoadBmpPalette(reinterpret_cast<BYTE*>(g_palette), lpPath); }

// Takes the colour as 0xRRGGBB: 0xFF8000 looks for red 255, green 128, blue 0. The first matching
// palette entry wins, and without a match the earlier index stays. The search runs over the
// palette loaded at that moment.
void SetTransparentIndex(DWORD dwColor) {
  g_dwTransColor = dwColor;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = g_palette[i];
    if (q.rgbRed == ((dwColor >> 16) & 0xFF) && q.rgbGreen == ((dwColor >> 8) & 0xFF) && q.rgbBlue == (dwColor & 0xFF)) {
      g_nTransIndex = i;
      return;
    }
  }
}

// The same search for a colour given as blue, green, red bytes; without a match the earlier index
// stays.
void SetMaskIndex(const BYTE* lpBgr) {
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = g_palette[i];
    if (q.rgbBlue == lpBgr[0] && q.rgbGreen == lpBgr[1] && q.rgbRed == lpBgr[2]) {
      g_nMaskIndex = i;
      return;
    }
  }
}

void SetTransparentColor24(const BYTE* lpBgr) { std::memcpy(g_trans24, lpBgr, 3); }

cDibBitmap::cDibBitmap()
    : m_hDC(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_bm(), m_lpBits(nullptr), m_nWidth(0),
      m_nHeight(0), m_hFont(nullptr), m_hMaskDC(nullptr), m_hMaskBitmap(nullptr), m_hOldMaskBitmap(nullptr),
      m_lpMaskBits(nullptr), m_hPen(nullptr), m_hOldPen(nullptr), m_nSpare1(0), m_nSpare2(0) {}

cDibBitmap::~cDibBitmap() {
  ReleasePen();
  Release();
  if (m_hFont) DeleteObject(m_hFont);
}

// GDI does not delete a bitmap that is still selected into a DC, so the old one is selected back
// before each DeleteObject. The pen has to leave while the DC still exists. The font is kept, so a
// surface created again on this object draws with it. A second call finds null DCs and does
// nothing.
void cDibBitmap::Release() {
  if (m_hDC) {
    if (m_hPen) ReleasePen();
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hBitmap = m_hOldBitmap = nullptr;
    m_lpBits = nullptr;
  }
  if (m_hMaskDC) {
    SelectObject(m_hMaskDC, m_hOldMaskBitmap);
    DeleteObject(m_hMaskBitmap);
    DeleteDC(m_hMaskDC);
    m_hMaskDC = nullptr;
    m_hMaskBitmap = m_hOldMaskBitmap = nullptr;
    m_lpMaskBits = nullptr;
  }
}

int cDibBitmap::Create(int nWidth, int nHeight, int nBits, int bMask) {
  Release();
  // Only an 8-bit DIB carries a colour table, so the header gets room for 256 entries just then.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + (nBits == 8 ? 256 * sizeof(RGBQUAD) : 0));
  BITMAPINFO* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi->bmiHeader.biWidth = nWidth;
  // A negative height makes the DIB top-down: row y starts at y * stride in the bits.
  bi->bmiHeader.biHeight = -nHeight;
  bi->bmiHeader.biPlanes = 1;
  bi->bmiHeader.biBitCount = static_cast<WORD>(nBits);
  bi->bmiHeader.biCompression = BI_RGB;
  if (nBits == 8) {
    bi->bmiHeader.biClrUsed = 256;
    std::memcpy(bi->bmiColors, g_palette, sizeof g_palette);
    // Entries 0 and 255 are forced to black and white whatever the palette holds. The 8-bit mask
    // relies on it: 255 has to be white for SRCAND to keep the background.
    bi->bmiColors[0].rgbBlue = bi->bmiColors[0].rgbGreen = bi->bmiColors[0].rgbRed = 0;
    bi->bmiColors[255].rgbBlue = bi->bmiColors[255].rgbGreen = bi->bmiColors[255].rgbRed = 255;
  }
  void* bits = nullptr;
  m_hBitmap = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_hBitmap) return 0;
  m_lpBits = static_cast<BYTE*>(bits);
  m_hDC = CreateCompatibleDC(nullptr);
  m_hOldBitmap = static_cast<HBITMAP>(SelectObject(m_hDC, m_hBitmap));
  if (bMask) {
    void* maskBits = nullptr;
    m_hMaskBitmap = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &maskBits, nullptr, 0);
    if (!m_hMaskBitmap) return 0;
    m_lpMaskBits = static_cast<BYTE*>(maskBits);
    m_hMaskDC = CreateCompatibleDC(nullptr);
    m_hOldMaskBitmap = static_cast<HBITMAP>(SelectObject(m_hMaskDC, m_hMaskBitmap));
  }
  BitBlt(m_hDC, 0, 0, nWidth, nHeight, nullptr, 0, 0, WHITENESS);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  // GetStride and GetBitCount read m_bm, so they are valid only after this. A 24-bit row of 5
  // pixels is 15 bytes, which gives a stride of 16.
  GetObjectA(m_hBitmap, sizeof m_bm, &m_bm);
  return 1;
}

int cDibBitmap::Load(const char* lpPath, int nBits, int bMask, int nCellW, int nCellH) {
  DIBLOADSETUP setup = {};
  // A name cut to fit would be another picture's.
  if (std::strlen(lpPath) >= sizeof setup.szPath) {
    ErrorMesBoxF(kCannotRead, lpPath);
    return 0;
  }
  FormatBounded(setup.szPath, sizeof setup.szPath, "%s", lpPath);
  setup.nBits = nBits;
  setup.bMask = bMask;
  setup.nCellW = nCellW;
  setup.nCellH = nCellH;
  return Load(&setup);
}

int cDibBitmap::Load(const DIBLOADSETUP* lpSetup) {
  const char* path = lpSetup->szPath;
  // The name "E" stands for no file: an empty surface is made with the size and depth of the
  // setup.
  if (std::strcmp(path, "E") == 0) {
    if (Create(lpSetup->nWidth, lpSetup->nHeight, lpSetup->nBits, lpSetup->bMask)) return 1;
    ErrorMesBoxF(kCannotRead, path);
    return 0;
  }
  std::string file;
  if (!ReadWholeFile(path, &file)) {
    ErrorMesBoxF(kCannotRead, path);
    return 0;
  }
  const BYTE* data = reinterpret_cast<const BYTE*>(file.data());
  BMPFILEINFO info;
  int parsed = ParseBmp(data, file.size(), &info);
  if (parsed == BMP_BAD_DEPTH) {
    ErrorMesBoxF("%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。", path);
    return 0;
  }
  if (parsed != BMP_OK) {
    ReportF("Bitmap %s : %s (%u bytes)", path, BmpParseErrorText(parsed), static_cast<unsigned>(file.size()));
    ErrorMesBoxF(kCannotRead, path);
    return 0;
  }
  // Size and depth come from the file here; those in the setup are not used.
  if (!Create(info.nWidth, info.nHeight, info.nBits, lpSetup->bMask)) {
    if (info.nBits == 8) ErrorMesBoxF(kCannotRead, path);
    return 0;
  }
  int stride = GetStride();
  int px = info.nBits / 8;
  CopyBmpRows(data, info, m_lpBits, stride);
  // Has to come before the mask is built, so that the mask is taken from the final pixel
  // positions.
  MirrorCells(m_lpBits, stride, m_nWidth, m_nHeight, px, lpSetup->nCellW, lpSetup->nCellH);

  // White in the mask marks transparent pixels; the others get the mask index at 8 bits and black
  // at 24 bits. The mask was created from the same header as the picture, so one stride serves
  // both. This pass must precede the blackening below, which wipes out the colour it compares
  // with.
  if (lpSetup->bMask && m_lpMaskBits) {
    for (int y = 0; y < m_nHeight; ++y) {
      BYTE* row = m_lpBits + static_cast<size_t>(y) * stride;
      BYTE* mask = m_lpMaskBits + static_cast<size_t>(y) * stride;
      for (int x = 0; x < m_nWidth; ++x) {
        if (px == 1) {
          mask[x] = row[x] == g_nTransIndex ? 255 : static_cast<BYTE>(g_nMaskIndex);
        } else {
          BYTE v = std::memcmp(row + x * 3, g_trans24, 3) == 0 ? 255 : 0;
          std::memset(mask + x * 3, v, 3);
        }
      }
    }
  }
  // Black under the transparent colour, so that SRCPAINT leaves the background.
  if (px == 3) {
    for (int y = 0; y < m_nHeight; ++y) {
      BYTE* row = m_lpBits + static_cast<size_t>(y) * stride;
      for (int x = 0; x < m_nWidth; ++x)
        if (std::memcmp(row + x * 3, g_trans24, 3) == 0) std::memset(row + x * 3, 0, 3);
    }
  }
  return 1;
}

// With a mask, SRCAND keeps the background where the mask is white and clears it where the mask is
// black, then SRCPAINT ORs the picture into the cleared places. The order matters, since the AND
// would otherwise cut into the picture. Without a mask, or with bIgnoreMask set, the rectangle is
// copied whole.
void cDibBitmap::Blt(int x, int y, int w, int h, const cDibBitmap* lpSrc, int sx, int sy, int bIgnoreMask) {
  if (lpSrc->m_hMaskDC && !bIgnoreMask) {
    BitBlt(m_hDC, x, y, w, h, lpSrc->m_hMaskDC, sx, sy, SRCAND);
    BitBlt(m_hDC, x, y, w, h, lpSrc->m_hDC, sx, sy, SRCPAINT);
  } else {
    BitBlt(m_hDC, x, y, w, h, lpSrc->m_hDC, sx, sy, SRCCOPY);
  }
}

// The same two passes as Blt, with mask and picture scaled by the same rectangles so that they
// stay aligned.
void cDibBitmap::StretchBlt(int x, int y, int w, int h, const cDibBitmap* lpSrc, int sx, int sy, int sw, int sh,
                            int bIgnoreMask) {
  if (lpSrc->m_hMaskDC && !bIgnoreMask) {
    ::StretchBlt(m_hDC, x, y, w, h, lpSrc->m_hMaskDC, sx, sy, sw, sh, SRCAND);
    ::StretchBlt(m_hDC, x, y, w, h, lpSrc->m_hDC, sx, sy, sw, sh, SRCPAINT);
  } else {
    ::StretchBlt(m_hDC, x, y, w, h, lpSrc->m_hDC, sx, sy, sw, sh, SRCCOPY);
  }
}

void cDibBitmap::Fill(COLORREF color) {
  if (!m_hDC) return;
  SelectPen(PS_SOLID, 1, color);
  // LineTo leaves out its end point, so a line to m_nWidth covers columns 0 to m_nWidth - 1. The
  // pen stays selected afterwards.
  for (int y = 0; y < m_nHeight; ++y) Line(0, y, m_nWidth, y);
}

// COLORREF keeps red in the low byte, so the bytes are swapped: 10, 20, 30 becomes RGB(30, 20,
// 10).
void cDibBitmap::FillRGB(const BYTE* lpBgr) { Fill(RGB(lpBgr[2], lpBgr[1], lpBgr[0])); }

void cDibBitmap::CreateFont(const char* lpFace, int nWidth, int nHeight) {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = ::CreateFontA(nHeight, nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, lpFace);
}

void cDibBitmap::DrawText(int x, int y, const char* lpText, COLORREF color, int nBkMode) {
  if (!m_hDC || !lpText) return;
  SetTextColor(m_hDC, color);
  SetBkMode(m_hDC, nBkMode);
  HGDIOBJ hOldFont = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
  const char* p = lpText;
  for (;;) {
    // A byte search is enough for Shift-JIS text, where a newline value cannot be the second byte
    // of a character.
    const char* end = std::strchr(p, '\n');
    int len = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
    TextOutA(m_hDC, x, y, p, len);
    if (!end) break;
    p = end + 1;
    y += 20;
  }
  if (hOldFont) SelectObject(m_hDC, hOldFont);
}

int DrawTextF(cDibBitmap* lpBitmap, int x, int y, const char* lpFormat, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  lpBitmap->DrawText(x, y, buf, 0xFFFFFF, TRANSPARENT);
  return 1;
}

// Drops the previous pen first, so that m_hOldPen holds the DC's own pen and not one of ours.
int cDibBitmap::SelectPen(int nStyle, int nWidth, COLORREF color) {
  ReleasePen();
  if (!m_hDC) return 0;
  m_hPen = CreatePen(nStyle, nWidth, color);
  if (!m_hPen) return 0;
  m_hOldPen = static_cast<HPEN>(SelectObject(m_hDC, m_hPen));
  // In opaque mode GDI would fill the gaps between the dots with the background colour.
  if (nStyle == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
  return 1;
}

int cDibBitmap::ReleasePen() {
  if (!m_hPen) return 0;
  if (m_hDC) SelectObject(m_hDC, m_hOldPen);
  DeleteObject(m_hPen);
  m_hPen = m_hOldPen = nullptr;
  return 1;
}

void cDibBitmap::Line(int x1, int y1, int x2, int y2) {
  MoveToEx(m_hDC, x1, y1, nullptr);
  LineTo(m_hDC, x2, y2);
}

// The right and bottom edges lie on x + w and y + h, so the frame covers w + 1 by h + 1 pixels.
void cDibBitmap::Frame(int x, int y, int w, int h) {
  MoveToEx(m_hDC, x, y, nullptr);
  LineTo(m_hDC, x + w, y);
  LineTo(m_hDC, x + w, y + h);
  LineTo(m_hDC, x, y + h);
  LineTo(m_hDC, x, y);
}

void cDibBitmap::DrawGrid(int x, int y, int w, int h, int nCellW, int nCellH, COLORREF color) {
  if (nCellW == 0 || nCellH == 0) return;
  SelectPen(PS_SOLID, 1, color);
  for (int k = 0; k <= w / nCellW; ++k) Line(x + k * nCellW, y, x + k * nCellW, y + h);
  // The loop puts its last line on x + w when the cells divide the width: 64 with cells of 16
  // gives 0, 16, 32, 48 and 64. That is one pixel beyond the area, so this line at 63 closes the
  // grid inside it.
  Line(x + w - 1, y, x + w - 1, y + h);
  for (int k = 0; k <= h / nCellH; ++k) Line(x, y + k * nCellH, x + w, y + k * nCellH);
  Line(x, y + h - 1, x + w, y + h - 1);
  ReleasePen();
}
