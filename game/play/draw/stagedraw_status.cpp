/*
 * Draws the status strip at the top of the stage, the remaining time and the caption line.
 * DrawStatusWindow walks the items of SystemData twice: the first pass reserves widths and works
 * out an even gap, and the second draws each item at its place. Scores and lives come from
 * StoryData, while the gauges read the hero. DrawTime also sounds the warning as time runs out.
 */
#include <algorithm>
#include <cstdint>

#include "common/frametimer.h"
#include "common/sjis.h"
#include "game/data/globals.h"
#include "game/play/draw/imagesource.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/objects/player.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/program.h"
#include "game/seam/surfaces.h"
#include "game/seam/text.h"
#include "model/stage_settings.h"

namespace {
enum {
  STATUS_ITEMS = 5,
  SURF_STATUS = 46,
  GAUGE_W = 50,
  SOUND_TIME_WARNING = 13
};
enum { ITEM_TOTAL, ITEM_SCORE, ITEM_HP, ITEM_SP, ITEM_LIVES };

void Icon(int x, int y, int sx) {
  DDBltFast(&sdBackBuffer, x, y, 16, 16, DDTableSurface(SURF_ACCESSORY), sx, 32, BLT_KEYED);
}

// A symbol takes 16 dots and text 16 per character. Both passes and the gauge's position rely on
// this width matching what is drawn.
int LabelWidth(const cEdStatusItem& item) { return item.m_bSymbol ? 16 : CountTextChars(item.m_strText.GetStr()) * 16; }

// The gauge of value v of max at (x, y): its frame and a fill whose width follows v.
void Gauge(int x, int y, int sx, int64_t v, int64_t max, int bNumber) {
  DDSURFACEDATA* acc = DDTableSurface(SURF_ACCESSORY);
  DDBltFast(&sdBackBuffer, x, y, GAUGE_W, 16, acc, sx, 128, BLT_KEYED);
  // The 64-bit product keeps large values from overflowing: 30 of 40 gives 30 * 50 / 40 = 37 dots.
  // The fill is held between 0 and 50, and a maximum of zero or less leaves it empty instead of
  // dividing.
  const int w = max > 0 ? static_cast<int>(std::min<int64_t>(GAUGE_W, std::max<int64_t>(0, v * GAUGE_W / max))) : 0;
  // The width also picks the source row: 10 of 40 is 12 dots wide and uses row 160, while anything
  // over 16 dots uses row 144.
  DDBltFast(&sdBackBuffer, x, y, w, 16, acc, sx, w > 16 ? 144 : 160, BLT_KEYED);
  if (bNumber) FontDrawF(FONT_SMALL, &sdBackBuffer, x, 6, "%d", static_cast<int>(v));
}

void Number(const cEdStatusItem& item, int x, int y, int sx, int value) {
  if (item.m_bSymbol) {
    Icon(x, y, sx);
    FontDrawF(FONT_MIDDLE, &sdBackBuffer, x + 16, y, "%d", value);
  } else {
    FontDrawF(FONT_MIDDLE, &sdBackBuffer, x, y, "%s%d", item.m_strText.GetStr(), value);
  }
}
}  // namespace

void DrawStatusWindow(const cStageScene& s) {
  int count = 0, sum = 0;
  int width[STATUS_ITEMS] = {};
  for (int i = 0; i < STATUS_ITEMS; ++i) {
    const cEdStatusItem& item = SystemData.m_vStatusItems.At(i);
    if (!item.m_bShow) continue;
    ++count;
    width[i] = LabelWidth(item) + (i == ITEM_HP || i == ITEM_SP ? GAUGE_W : item.m_nDigits * 16);
    sum += width[i];
  }
  if (count == 0) return;
  // The spare width is shared between the items and both ends: three items totalling 338 leave
  // (638 - 338) / 4 = 75 dots each.
  const int gap = (638 - sum) / (count + 1);
  if (!s.m_Settings.m_bStatusWindow) return;
  DDBltFast(&sdBackBuffer, 0, 0, 640, 20, DDTableSurface(SURF_STATUS), 0, 0, 0);
  // Without a hero, value and maximum are both 0, so the gauges appear empty.
  const cPlayer* hero = s.Player().Size() > 0 ? &s.Player().At(0) : nullptr;
  int x = gap;
  const int y = 3;
  for (int i = 0; i < STATUS_ITEMS; ++i) {
    const cEdStatusItem& item = SystemData.m_vStatusItems.At(i);
    if (!item.m_bShow) continue;
    switch (i) {
      case ITEM_TOTAL: Number(item, x, y, 0, StoryData.m_nTotalScore); break;
      case ITEM_SCORE: Number(item, x, y, 16, StoryData.m_nScore); break;
      case ITEM_HP:
      case ITEM_SP: {
        const bool hp = i == ITEM_HP;
        if (item.m_bSymbol)
          Icon(x, y, hp ? 32 : 48);
        else
          FontDrawF(FONT_MIDDLE, &sdBackBuffer, x, y, "%s", item.m_strText.GetStr());
        const int64_t v = hero ? (hp ? hero->m_nHP : hero->m_nSP) : 0;
        const int64_t max = hero ? (hp ? hero->m_Def.m_nHP : hero->m_Def.m_nSP) : 0;
        Gauge(x + LabelWidth(item), y, hp ? 0 : 64, v, max, item.m_bNumber);
        break;
      }
      // Only ITEM_LIVES arrives here. The special value LIVES_INFINITE is shown as a sign, not as
      // a number.
      default: {
        const int lives = StoryData.m_nLife;
        const bool infinite = lives == LIVES_INFINITE;
        if (item.m_bSymbol) {
          Icon(x, y, 64);
          if (infinite)
            FontDrawF(FONT_MIDDLE, &sdBackBuffer, x + 16, y, "%s", "∞");
          else
            FontDrawF(FONT_MIDDLE, &sdBackBuffer, x + 16, y, "%d", lives);
        } else if (infinite) {
          FontDrawF(FONT_MIDDLE, &sdBackBuffer, x, y, "%s∞", item.m_strText.GetStr());
        } else {
          FontDrawF(FONT_MIDDLE, &sdBackBuffer, x, y, "%s%d", item.m_strText.GetStr(), lives);
        }
        break;
      }
    }
    // Moves on by the reserved width, not the drawn one, so a number gaining digits does not shift
    // the items after it.
    x += width[i] + gap;
  }
}

void DrawTime(const cStageScene& s, int bStatus) {
  if (s.m_Clocks.NoTimeLimit()) return;
  DDDrawNumber(&sdBackBuffer, 272, 24, 32, 32, DDTableSurface(SURF_WORD), 0, 160, BLT_KEYED, s.m_Clocks.TimeLeft(), 3, 0);
  // The warning sounds only from m_nWarningTime down to 1, never at 0. bStatus silences the sound
  // but leaves the number on the screen.
  if (s.m_Clocks.TimeLeft() >= 1 && s.m_Clocks.TimeLeft() <= s.m_Settings.m_nWarningTime && CountFrames(2, 0) && bStatus)
    s.Program().Sound(SOUND_TIME_WARNING);
}

void DrawCaptionLine(int bTestPlay, int bStartedByEditor) {
  enum { TERM_TO_TITLE = 25, TERM_TO_END = 26 };
  if (!bTestPlay && !bStartedByEditor) return;
  // A test play takes precedence when both flags are set.
  const char* text = SystemData.m_vstrTerms.At(bTestPlay ? TERM_TO_END : TERM_TO_TITLE).GetStr();
  // Half of a 16-dot character is 8, so ten characters start at 320 - 80 = 240 and end up centred.
  FontDrawF(FONT_MIDDLE, &sdBackBuffer, 320 - CountTextChars(text) * 8, 456, "%s", text);
}
