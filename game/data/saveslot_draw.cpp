// The slot list as the save and load screens draw it; apart from the files, so that
// code reading slots needs no drawing.
#include <cstdio>

#include "common/report.h"
#include "game/data/saveslot.h"
#include "game/seam/graphics.h"
#include "game/seam/text.h"

namespace {
const int kSeparatorColour = 240;
}

void cSaveSlot::DrawStamp(DDSURFACEDATA* lpSD, int x, int y) const {
  if (!m_bUsed) return;
  FontDrawF(FONT_MIDDLE, lpSD, x, y, "%04d/%02d/%02d %02d:%02d\n", m_Stamp.wYear, m_Stamp.wMonth, m_Stamp.wDay,
            m_Stamp.wHour, m_Stamp.wMinute);
}

void DrawSaveSlotList(DDSURFACEDATA* lpSD, int x, int y, const cSaveSlotList& list, int nFirst, int nRows) {
  DrawFontWindow(FONT_MIDDLE, lpSD, x, y, SAVE_SLOT_LIST_WIDTH, nRows * SAVE_SLOT_ROW_HEIGHT, "");
  for (int r = 0; r < nRows; ++r) {
    const int top = y + SAVE_SLOT_ROW_HEIGHT * r;
    // A row's line comes before its stop test: the last listed slot still has one.
    if (r != nRows - 1) DDFillRect(lpSD, x, top + SAVE_SLOT_ROW_HEIGHT - 1, SAVE_SLOT_LIST_WIDTH, 1, kSeparatorColour);
    const int slot = nFirst + r;
    if (list.empty() || slot >= list.Size()) break;
    char number[16];
    FormatBounded(number, sizeof number, "%d", slot + 1);
    FontDraw(FONT_MIDDLE, lpSD, x + 16, top, number);
    list.At(slot).DrawStamp(lpSD, x + 64, top);
  }
}
