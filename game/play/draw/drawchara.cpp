/*
 * Chooses the animation value a character is drawn with, and draws its gauges and sight mask. The
 * value comes from the body's own animation or from a scheduled entry that takes its place;
 * entries are held and released by serial number. Gauges and mask are placed from the screen
 * rectangle, so that must be updated before they are drawn.
 */
#include <algorithm>
#include <cstdint>

#include "game/play/objects/charabase.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"

namespace {
enum { ANIM_END = -4, SURF_ACCESSORY = 49, SURF_CHARA_SIGHT_MASK = 65, GAUGE_TALL_ROWS = 208 };
enum { CHARA_SIGHT_FORWARD_CIRCLE = 2, CHARA_SIGHT_FORWARD_SQUARE = 4, GAUGE_SHOW_CHANGE = 60 };

void DrawGauge(DDSURFACEDATA* lpSD, GAUGE& g, int x, int y, int col) {
  DDSURFACEDATA* acc = DDTableSurface(SURF_ACCESSORY);
  const bool tall = DDSurfaceHeight(acc) > GAUGE_TALL_ROWS;
  const int base = tall ? 208 : 128, step = tall ? 2 : 16;
  const int len = std::min(50, std::max(0, static_cast<int>(g.nLength)));
  DDBltFast(lpSD, x, y, 50, 2, acc, col, base, BLT_KEYED);
  // Up to 16 dots the bar takes another row of the sheet: on the low sheet length 16 reads row
  // 160, length 17 row 144.
  DDBltFast(lpSD, x, y, len, 2, acc, col, base + (len <= 16 ? 2 : 1) * step, BLT_KEYED);
  const int c = static_cast<int>(std::min(50.0, std::max(-50.0, g.dChange)));
  // A positive change covers the bar's end, a negative one extends past it: at length 30, +10
  // fills dots 20 to 29 and -10 fills 30 to 39.
  if (c >= 0)
    DDBltFast(lpSD, x + len - c, y, c, 2, acc, col + len - c, base + 4 * step, BLT_KEYED);
  else
    DDBltFast(lpSD, x + len, y, -c, 2, acc, col + len, tall ? 214 : 176, BLT_KEYED);
  --g.nSteps;
  if (g.nSteps < GAUGE_SHOW_CHANGE)
    g.dChange = 0;
  else
    g.dChange -= g.dStep;
}
}  // namespace

void cCharaBase::StopAnimEntries(int nSerial) {
  // An entry with nothing left to show goes; the others wait for the flow to resume.
  m_Schedule.remove_if([nSerial](const ANIMENTRY& e) {
    // Summed in 64 bits because nCount may have run down to INT32_MIN.
    return e.nSerial == nSerial && int64_t{e.nCount} + e.nSecond - 1 < 0;
  });
  for (ANIMENTRY& e : m_Schedule)
    if (e.nSerial == nSerial) e.bStopped = 1;
}

void cCharaBase::ResumeAnimEntries(int nSerial) {
  for (ANIMENTRY& e : m_Schedule)
    if (e.nSerial == nSerial) e.bStopped = 0;
}

int cCharaBase::GetAnimValue(int bFrozen) {
  if (!bFrozen) {
    m_Anim.Step();
    for (auto it = m_Schedule.begin(); it != m_Schedule.end();) {
      if (it->bStopped) {
        ++it;
      } else if (it->Anim.Step() == ANIM_END) {
        it = m_Schedule.erase(it);
      } else {
        // A looping entry counts on for ever; it must not wrap round.
        if (it->nCount > INT32_MIN) --it->nCount;
        ++it;
      }
    }
  }
  ANIMENTRY* taken = nullptr;
  for (ANIMENTRY& e : m_Schedule) {
    if (e.bStopped) continue;
    if (!taken) {
      taken = &e;
    } else if (e.bOverride) {
      // Among overrides, one whose count has reached 0 or less beats one still waiting; then the
      // count nearest 0 wins. Of 5, -3 and -1, the last is taken.
      if (!taken->bOverride)
        taken = &e;
      else if (taken->nCount <= 0 ? (e.nCount <= 0 && e.nCount > taken->nCount) : e.nCount < taken->nCount)
        taken = &e;
    }
  }
  return taken ? taken->Anim.GetValue() : m_Anim.GetValue();
}

void cCharaBase::DrawHpGauge(DDSURFACEDATA* lpSD) {
  if (m_HpGauge.nSteps <= 0 || m_bDead) return;
  DrawGauge(lpSD, m_HpGauge, ScreenCentreX() - 25, m_nScrTop - 3, 0);
}

void cCharaBase::DrawSpGauge(DDSURFACEDATA* lpSD) {
  if (m_SpGauge.nSteps <= 0 || m_bDead) return;
  DrawGauge(lpSD, m_SpGauge, ScreenCentreX() - 25, m_nScrTop - 7, 64);
}

void cCharaBase::DrawSightMask(DDSURFACEDATA* lpSD) {
  if (m_Def.m_cView == 0) return;
  DDSURFACEDATA* mask = DDTableSurface(SURF_CHARA_SIGHT_MASK);
  const int mw = DDSurfaceWidth(mask), mh = DDSurfaceHeight(mask);
  int x = mw / 2 - m_nDrawW / 2 - m_nScrLeft;
  int y = mh / 2 - m_nDrawH / 2 - m_nScrTop;
  if (m_Def.m_cView == CHARA_SIGHT_FORWARD_CIRCLE || m_Def.m_cView == CHARA_SIGHT_FORWARD_SQUARE) {
    const int s = GetFacingSign();
    // Moves the mask's centre ahead of the body: width 32 and sight 100 shift it 84 dots the way
    // the body faces.
    x += s * m_nDrawW / 2 - s * m_nSight;
  }
  // Keeps the 640 by 480 copy inside the mask.
  x = std::max(0, std::min(x, mw - 640));
  y = std::max(0, std::min(y, mh - 480));
  DDBltFast(lpSD, 0, 0, 640, 480, mask, x, y, BLT_KEYED);
}
