// The text face on the layer's fonts. A font number outside the table draws
// nothing and leaves a report line.
#include "game/platform/facetext.h"

#include <cstdarg>

#include "common/report.h"
#include "game/seam/text.h"

// Routes drawing calls by font number to one shared table, each checking the number through FontAt
// before touching a font. The formatted calls first expand their text into a fixed-size stack
// buffer, then draw the result.
Font Fonts[GAME_FONTS];

namespace {
Font* FontAt(int nFont) {
  // With three fonts, 0 to 2 are valid; -1 or 3 is reported and gives null, which every caller
  // must test.
  if (nFont >= 0 && nFont < GAME_FONTS) return &Fonts[nFont];
  ReportF("font %d does not exist", nFont);
  return nullptr;
}
}  // namespace

int FontDraw(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpText) {
  Font* f = FontAt(nFont);
  return f ? f->Draw(lpSD, x, y, lpText, 0) : E_FAIL;
}

int FontDrawF(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpFormat, ...) {
  char buf[FONT_DRAWF_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  return FontDraw(nFont, lpSD, x, y, buf);
}

void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
  if (Font* f = FontAt(nFont)) f->DrawWindow(lpSD, x, y, nWidth, nHeight);
}

void FontDrawWindowF(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpFormat, ...) {
  char buf[FONT_WINDOWF_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  if (Font* f = FontAt(nFont)) f->DrawTextWindow(lpSD, x, y, nWidth, nHeight, buf, 0);
}

int DrawFontWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpText) {
  Font* f = FontAt(nFont);
  if (!f) return 0;
  // Null text is drawn as an empty string. The 1 returned below means only that the font number
  // was valid.
  f->DrawTextWindow(lpSD, x, y, nWidth, nHeight, lpText ? lpText : "", 0);
  return 1;
}
