/*
 * Prepares one numbered colour variant for the 8-bit DirectDraw display: a blend table file, then
 * the palette bitmap, whose colour area is rearranged to suit the number. The result is built in
 * LoadedPalette, then copied to CurrentPalette and passed to the display, so both tables agree
 * after a completed load.
 */
#include "game/app/palette.h"

#include <cstring>

#include "common/hooks.h"
#include "common/report.h"
#include "game/seam/graphics.h"

PALETTEENTRY LoadedPalette[PALETTE_ENTRIES] = {};
PALETTEENTRY CurrentPalette[PALETTE_ENTRIES] = {};

namespace {
enum { COLOUR_FIRST = 16, COLOUR_LAST = 207, COLOUR_BLOCK = 16, COLOUR_BLOCKS = 12 };

bool Is8BitDirectDraw() {
  const DDDISPLAYINFO di = DDGetDisplayInfo();
  return di.nBackEnd == 0 && di.nBpp == 8;
}
}  // namespace

bool LoadHbtPalette(int n) {
  if (!Is8BitDirectDraw()) return true;
  // Numbers from 12 on copy the block at (n - 11) x 16, which must lie inside the table.
  if (n < 0 || n >= PALETTE_VARIANTS) {
    ReportF("palette number %d is outside 0..%d", n, PALETTE_VARIANTS - 1);
    return false;
  }
  char szPath[64];
  FormatBounded(szPath, sizeof szPath, "bmp\\hbt\\hbt%02d.dat", n);
  if (!DDLoadBlendTable(BlendTable, szPath)) {
    char szText[REPORT_LINE_SIZE];
    FormatBounded(szText, sizeof szText, "%s の読み込みに失敗！", szPath);
    ShowErrorBox(szText);
    return false;
  }
  // The bitmap is read again for each variant, so the rearrangement below starts from the file's
  // colours and not from those of the previous variant.
  if (!DDLoadPaletteFromFile(LoadedPalette, DDPaletteBitmapPath())) {
    // The game's error log is off: without the report and the box start-up would end unexplained.
    ReportAndErrorLogF("DDLoadPaletteFromFile失敗");
    ShowMessageBox("DDLoadPaletteFromFile失敗", "エラー", MB_OK);
    return false;
  }
  if (n < COLOUR_BLOCKS) {
    // Entries 16 to 207 hold twelve blocks of 16, so number 3 rotates them by 48 and number 0
    // leaves them in place.
    DDRotatePalette(LoadedPalette, COLOUR_FIRST, COLOUR_LAST, n * COLOUR_BLOCK, 1, LoadedPalette);
  } else {
    // The source may lie inside the range being filled: number 14 takes entries 48 to 63, which
    // the loop overwrites. Hence the local copy.
    PALETTEENTRY block[COLOUR_BLOCK];
    std::memcpy(block, &LoadedPalette[(n - 11) * COLOUR_BLOCK], sizeof block);
    for (int b = 0; b < COLOUR_BLOCKS; ++b)
      std::memcpy(&LoadedPalette[COLOUR_FIRST + b * COLOUR_BLOCK], block, sizeof block);
  }
  std::memcpy(CurrentPalette, LoadedPalette, sizeof CurrentPalette);
  DDSetPaletteEntries(CurrentPalette, 0, 255);
  return true;
}
