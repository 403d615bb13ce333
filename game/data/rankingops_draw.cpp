/*
 * Draws a ranking table and the stage result window as rows of text 16 pixels apart, with the
 * genre names taken from the system data's terms. Both work out how wide the values are before
 * they place them, counting in columns of 16 pixels, and allow a clear time eight columns because
 * it is drawn as formatted text. DrawRanking hands one table of a file to that table's Draw, while
 * DrawStageResult goes over the genres three times: to measure, to write the rows and to set the
 * marks.
 */
#include <algorithm>

#include "common/numberformat.h"
#include "common/sjis.h"
#include "game/data/ranking.h"
#include "game/data/systemdata.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"

namespace {
enum {
  KIND_CLEAR_TIME = 2,
  TERM_FIRST_KIND = 5,
  TERM_SWITCH_GENRE = 24,
  SURF_ACCESSORY = 49,
  MARK_X = 16,
  MARK_Y = 48,
  TIME_COLUMNS = 8
};

const char* KindName(int nKind) { return SystemData.m_vstrTerms.At(TERM_FIRST_KIND + nKind).GetStr(); }

void DrawMark(DDSURFACEDATA* lpSD, int x, int y) {
  DDBltFast(lpSD, x, y, 16, 16, DDTableSurface(SURF_ACCESSORY), MARK_X, MARK_Y, BLT_KEYED);
}
}  // namespace

void cRankTable::Draw(DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor, int nMode) const {
  FontDrawWindow(FONT_MIDDLE, lpSD, x + 1, y + 1, 270, 350);
  FontDrawF(FONT_MIDDLE, lpSD, x, y, "ランキング    %s", KindName(nKind));
  // Where higher values rank first, place 0 holds the largest score, so its digits give the width
  // for the rows below.
  const int width = nKind == KIND_CLEAR_TIME ? TIME_COLUMNS : CountDigits(m_vEntries.At(0).m_nScore);
  for (int i = 0; i < m_vEntries.Size(); ++i) {
    const cRankEntry& e = m_vEntries.At(i);
    if (!e.m_bUsed) continue;
    const int row = y + 16 * (i + 1);
    FontDrawF(FONT_MIDDLE, lpSD, x + 16, row, "%d", i + 1);
    FontDrawF(FONT_MIDDLE, lpSD, x + 64, row, "%s", e.m_strName.GetStr());
    if (nKind == KIND_CLEAR_TIME) {
      cString time;
      FontDrawF(FONT_MIDDLE, lpSD, x + 144, row, "%s", FormatTime(&time, e.m_nScore));
    } else {
      // Numbers end in one column.
      FontDrawF(FONT_MIDDLE, lpSD, x + (width - CountDigits(e.m_nScore) + 9) * 16, row, "%d", e.m_nScore);
    }
  }
  if (CountRankGenres(nMode) > 1) {
    const char* text = SystemData.m_vstrTerms.At(TERM_SWITCH_GENRE).GetStr();
    // Half of each character's 16 pixels is taken off, which centres the text on x + 136: ten
    // characters start at x + 56. The row is the one below the last place.
    FontDrawF(FONT_MIDDLE, lpSD, x + 136 - CountTextChars(text) * 8, y + 16 * (m_vEntries.Size() + 1), "%s", text);
  }
  if (nCursor != -1) DrawMark(lpSD, x, y + 16 * nCursor + 16);
}

void DrawRanking(const cRankFile& file, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor, int nMode) {
  file.m_vTables.At(nKind).Draw(lpSD, x, y, nKind, nCursor, nMode);
}

void DrawStageResult(DDSURFACEDATA* lpSD, int x, int y, const int* lpPlaces, const int* lpValues,
                     const cIntList& stageFlags, int nSlot, int bTestPlay) {
  bool shown[RANK_TABLES] = {};
  int rows = 0, labelWidth = 1, valueWidth = 0;
  for (int k = 0; k < RANK_TABLES; ++k) {
    // A genre needs the stage's flag and, outside test play, the mode slot's flag as well. A list
    // too short to hold the genre counts as off, and in test play nSlot is not used at all.
    shown[k] = k < stageFlags.Size() && stageFlags.At(k) != 0;
    if (shown[k] && !bTestPlay) {
      const cEdRankingSetting& mode = SystemData.m_vRankings.At(nSlot);
      shown[k] = k < mode.m_bbColumn.Size() && mode.m_bbColumn.At(k) != 0;
    }
    if (!shown[k]) continue;
    ++rows;
    labelWidth = std::max(labelWidth, CountTextChars(KindName(k)));
    valueWidth = std::max(valueWidth, k == KIND_CLEAR_TIME ? static_cast<int>(TIME_COLUMNS) : CountDigits(lpValues[k]));
  }
  if (rows == 0) return;
  FontDrawWindow(FONT_MIDDLE, lpSD, x, y, (valueWidth + labelWidth + 3) * 16, 16 * rows);
  int row = y;
  for (int k = 0; k < RANK_TABLES; ++k) {
    if (!shown[k]) continue;
    FontDrawF(FONT_MIDDLE, lpSD, x + 16, row, "%s", KindName(k));
    if (k == KIND_CLEAR_TIME) {
      cString time;
      FontDrawF(FONT_MIDDLE, lpSD, x + (labelWidth + 1) * 16 + 16, row, "%s", FormatTime(&time, lpValues[k]));
    } else {
      // This is the same column as the time above: with a label width of 6 both start at x + 128.
      FontDrawF(FONT_MIDDLE, lpSD, x + labelWidth * 16 + 32, row, "%d", lpValues[k]);
    }
    row += 16;
  }
  int mark = y;
  for (int k = 0; k < RANK_TABLES; ++k) {
    if (lpPlaces[k] == -1) continue;
    DrawMark(lpSD, x, mark);
    mark += 16;
  }
}
