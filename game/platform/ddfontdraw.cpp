// Measuring and drawing a font's text: lines, fixed cells and the glyph pass.
#include <algorithm>

#include "common/sjis.h"
#include "game/platform/ddfont.h"

// Where the text goes: a device context (DirectDraw) or a sprite (Direct3D).
struct Font::Target {
  // Exactly one of the two is set: DrawDD fills in hdc and DrawD3D lpSprite. DrawOne and DrawLines
  // choose the drawing call by testing lpSprite.
  HDC hdc;
  ID3DXSprite* lpSprite;
};

namespace {

const char kFullWidthSpace[] = "　";

// Bytes of the character at p: a lead byte with a valid trail byte makes one character.
int CharBytes(const char* p) {
  // p must not be at the terminator. A lead byte at the very end reads the terminator here, which
  // is no valid trail byte, so it counts as one byte and the callers' loops cannot step over the
  // end. Bytes 0x83 0x41 make one character; 0x83 before a line feed stays single.
  const unsigned char t = static_cast<unsigned char>(p[1]);
  const bool bTrail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
  return IsSjisLeadByte(static_cast<unsigned char>(p[0])) && bTrail ? 2 : 1;
}

// Counts bytes, not characters, and stops at the terminator as well as at a line feed; an empty
// line gives 0.
int LineLength(const char* p) {
  int n = 0;
  while (p[n] && p[n] != '\n') ++n;
  return n;
}

bool IsGlyphLetter(char c) { return c >= 'a' && c <= 'z'; }

// Calls fn(character, its bytes, cell x, cell y) for each character of a text laid out
// in cells; a line feed starts the next line of cells.
template <class Fn>
void ForEachCell(const char* lpText, int x, int y, int nCellWidth, int nLineHeight, Fn fn) {
  int px = x, py = y;
  for (const char* p = lpText; *p;) {
    const int nBytes = CharBytes(p);
    if (*p == '\n') {
      px = x;
      py += nLineHeight;
    } else {
      fn(p, nBytes, px, py);
      px += nCellWidth;
    }
    p += nBytes;
  }
}

// The device context of the font's work surface with the font selected; released on scope exit.
class WorkDC {
 public:
  WorkDC(DDSURFACEDATA* lpWork, HFONT hFont) : m_lpSurface(lpWork->lpDD ? lpWork->lpDD->lpSurface : nullptr) {
    // A null m_hdc marks failure: callers must test Get(), and the destructor then has nothing to
    // undo.
    if (m_lpSurface && FAILED(m_lpSurface->GetDC(&m_hdc))) m_hdc = nullptr;
    if (m_hdc) m_hOld = SelectObject(m_hdc, hFont);
  }
  ~WorkDC() {
    if (!m_hdc) return;
    // The old font goes back in first, so that hFont is no longer selected in any context when
    // Font::Release deletes it.
    SelectObject(m_hdc, m_hOld);
    m_lpSurface->ReleaseDC(m_hdc);
  }
  HDC Get() const { return m_hdc; }

 private:
  IDirectDrawSurface7* m_lpSurface;
  HDC m_hdc = nullptr;
  HGDIOBJ m_hOld = nullptr;
};

}  // namespace

// Picture glyphs need fixed cells, since the strip is cut by nCellWidth, and a live texture or
// surface behind the strip's record.
bool Font::GlyphsReady() const {
  if (!bGlyphs || !nCellWidth || !lpGlyphs) return false;
  return lpGlyphs->lpDT ? lpGlyphs->lpDT->lpTexture != nullptr : (lpGlyphs->lpDD && lpGlyphs->lpDD->lpSurface);
}

SIZE Font::Measure(const char* lpText) {
  SIZE size = {0, 0};
  if (!lpText) return size;
  if (nCellWidth) {
    int nLines = 1, nChars = 0, nWidest = 0;
    for (const char* p = lpText; *p;) {
      if (*p == '\n') {
        nWidest = std::max(nWidest, nChars);
        nChars = 0;
        ++nLines;
        ++p;
        continue;
      }
      p += CharBytes(p);
      ++nChars;
    }
    // The last line has no line feed to record its count, so it is compared here.
    size.cx = std::max(nWidest, nChars) * nCellWidth;
    size.cy = nLines * nLineHeight;
    return size;
  }
  if (lpD3DContext) return size;
  WorkDC dc(&Work, hFont);
  if (!dc.Get()) return size;
  for (const char* p = lpText;;) {
    const int n = LineLength(p);
    if (n == 0) {
      size.cy += 20;
    } else {
      SIZE line = {0, 0};
      GetTextExtentPoint32A(dc.Get(), p, n, &line);
      size.cx = std::max(size.cx, line.cx);
      size.cy += nLineHeight;
    }
    // The end is tested after the line is counted, so an empty text, or one ending in a line feed,
    // still adds a final empty line.
    if (!p[n]) break;
    p += n + 1;
  }
  return size;
}

void Font::DrawOne(const Target& t, int x, int y, const char* lpChar, int nBytes, bool bCentred) {
  if (t.lpSprite) {
    if (bCentred) {
      RECT m = {0, 0, 0, 0};
      // DT_CALCRECT only fills in the rectangle and draws nothing. Half the character is then
      // taken from half the cell: a width of 9 in a cell of 16 moves it 8 - 4 = 4 pixels.
      lpD3DXFont->DrawTextA(t.lpSprite, lpChar, nBytes, &m, DT_CALCRECT, dwColorValue);
      x += nCellWidth / 2 - (m.right - m.left) / 2;
      y += nLineHeight / 2 - (m.bottom - m.top) / 2;
    }
    // The rectangle is empty and serves only as the starting point; DT_NOCLIP lets the text run
    // past it.
    RECT rc = {x, y, x, y};
    lpD3DXFont->DrawTextA(t.lpSprite, lpChar, nBytes, &rc, DT_NOCLIP, dwColorValue);
    return;
  }
  if (bCentred) {
    SIZE s = {0, 0};
    GetTextExtentPoint32A(t.hdc, lpChar, nBytes, &s);
    x += nCellWidth / 2 - s.cx / 2;
    y += nLineHeight / 2 - s.cy / 2;
  }
  TextOutA(t.hdc, x, y, lpChar, nBytes);
}

// Proportional text goes out a whole line at a time, and empty lines still advance nLine. Text in
// cells goes out character by character.
void Font::DrawLines(const Target& t, int x, int y, const char* lpText, bool bLeaveLetters) {
  if (!nCellWidth) {
    for (int nLine = 0;; ++nLine) {
      const int n = LineLength(lpText);
      if (n > 0) {
        if (t.lpSprite) {
          RECT rc = {x, y + nLine * nLineHeight, x, y + nLine * nLineHeight};
          lpD3DXFont->DrawTextA(t.lpSprite, lpText, n, &rc, DT_NOCLIP, dwColorValue);
        } else {
          TextOutA(t.hdc, x, y + nLine * nLineHeight, lpText, n);
        }
      }
      if (!lpText[n]) return;
      lpText += n + 1;
    }
  }
  ForEachCell(lpText, x, y, nCellWidth, nLineHeight, [&](const char* p, int nBytes, int px, int py) {
    if (nBytes == 2) {
      // A full-width space draws nothing, but ForEachCell still moves on one cell.
      if (p[0] != kFullWidthSpace[0] || p[1] != kFullWidthSpace[1]) DrawOne(t, px, py, p, 2, bCentreInCell != 0);
      return;
    }
    if (IsGlyphLetter(*p) && bLeaveLetters) return;  // the glyph pass draws it
    if (bCentreInCell)
      DrawOne(t, px, py, p, 1, true);
    else
      DrawOne(t, px + nCellWidth / 8, py + nLineHeight / 16 - 1, p, 1, false);
  });
}

void Font::DrawGlyphs(DDSURFACEDATA* lpDest, int x, int y, const char* lpText) {
  if (!GlyphsReady()) return;
  // Walks the same cells as DrawLines, so each picture lands in the gap left there. The strip is
  // one row in alphabetical order: with cells 16 wide, 'c' is read from x = 32.
  ForEachCell(lpText, x, y, nCellWidth, nLineHeight, [&](const char* p, int nBytes, int px, int py) {
    if (nBytes == 1 && IsGlyphLetter(*p))
      DDBltFast(lpDest, px, py, nCellWidth, nLineHeight, lpGlyphs, nCellWidth * (*p - 'a'), 0, 1);
  });
}

int Font::Draw(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, int bNoGlyphs) {
  if (!lpDest || !lpText) return E_FAIL;
  // Letters are left out of the text only when the strip can supply them; otherwise the font draws
  // them.
  const bool bLeaveLetters = !bNoGlyphs && GlyphsReady();
  return lpD3DContext ? DrawD3D(lpDest, x, y, lpText, bLeaveLetters) : DrawDD(lpDest, x, y, lpText, bLeaveLetters);
}

int Font::DrawD3D(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, bool bLeaveLetters) {
  // Both calls may change which record lpDest points to, so they come before its texture is looked
  // at.
  DDUseSubstitute(&lpDest);
  DDRedirectBackBuffer(&lpDest);
  if (!lpD3DXFont || !lpSprite || !lpDest->lpDT) return E_FAIL;
  // A system-memory texture is no render target: the text is drawn on the work surface
  // and copied.
  const bool bViaWork = lpDest->lpDT->bSystemMemTexture != 0;
  DDSURFACEDATA* lpTarget = bViaWork ? &Work : lpDest;
  // On the work surface the text starts at the corner; x and y are applied by the final copy.
  const int tx = bViaWork ? 0 : x, ty = bViaWork ? 0 : y;
  SIZE size = {0, 0};
  if (bViaWork) {
    size = Measure(lpText);
    DDFillRect(&Work, 0, 0, size.cx, size.cy, 0);
  }
  // The target is set after the work surface is cleared, because DDFillRect ends by resting the
  // render target itself.
  if (!DDBeginScene() || !DDSetRenderTarget(lpTarget)) return E_FAIL;
  HRESULT hr = lpSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
  if (SUCCEEDED(hr)) {
    DrawLines(Target{nullptr, lpSprite}, tx, ty, lpText, bLeaveLetters);
    // The sprite holds its batch until End, so the glyphs are drawn only after it.
    hr = lpSprite->End();
  }
  DrawGlyphs(lpTarget, tx, ty, lpText);
  // Reached even when Begin failed, so the target is put back in every case; an earlier error is
  // kept.
  if (!DDRestRenderTarget() && SUCCEEDED(hr)) hr = E_FAIL;
  if (bViaWork && SUCCEEDED(hr)) hr = DDBltFast(lpDest, x, y, size.cx, size.cy, &Work, 0, 0, 1);
  return hr;
}

int Font::DrawDD(DDSURFACEDATA* lpDest, int x, int y, const char* lpText, bool bLeaveLetters) {
  if (!Work.lpDD || !Work.lpDD->lpSurface) return DDERR_GENERIC;
  const SIZE size = Measure(lpText);
  DDFillRect(&Work, 0, 0, size.cx, size.cy, 0);
  {
    // The context lives only in this block. Measure opens and closes its own before it, and the
    // copy below needs it released, since a surface cannot be blitted while its context is held.
    WorkDC dc(&Work, hFont);
    if (!dc.Get()) return DDERR_GENERIC;
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), dwColorValue);
    DrawLines(Target{dc.Get(), nullptr}, 0, 0, lpText, bLeaveLetters);
  }
  HRESULT hr = DDBltFast(lpDest, x, y, size.cx, size.cy, &Work, 0, 0, 1);
  // Here the glyphs go straight to the destination, after the text copy, and the value returned is
  // that of the copy alone.
  DrawGlyphs(lpDest, x, y, lpText);
  return hr;
}
