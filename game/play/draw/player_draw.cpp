// The hero's body and the hit areas the stage settings ask to show over it.
#include "game/play/objects/player.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "model/system_record.h"

namespace {
enum { AREA_FILLED = 1, AREA_OUTLINE = 2, AREA_BLINK_CYCLE = 32, AREA_BLINK_SHADES = 8 };
}  // namespace

void cPlayer::Draw(const cStageScene& scene, DDSURFACEDATA* lpSD, int bFrozen) {
  cCharaBase::Draw(scene, lpSD, bFrozen);
  // The 8-bit display cycles the palette entries itself; elsewhere the area steps
  // through its four shades.
  const bool bPaletteCycles = DDGetDisplayInfo().nBpp == 8 && scene.m_System.m_bColourAnimation;
  for (HITAREA& a : m_vHitAreas) {
    if (a.nMode == 0) continue;
    // A rectangle's offset counts from the box, and the box lies at the draw offset.
    int x = m_nScrLeft + m_nDrawOffX, y = m_nScrTop + m_nDrawOffY;
    const HITRECT* lpRect = a.nKind == HITAREA_BODY ? &m_BodyRect
                            : a.nKind == HITAREA_ITEM ? &m_ItemRect
                            : a.nKind == HITAREA_SHOT ? &m_ShotRect
                                                      : nullptr;
    if (lpRect) {
      x += lpRect->nOffX;
      y += lpRect->nOffY;
    }
    const int nColour = bPaletteCycles ? a.nColour : a.nColour + a.nBlink / AREA_BLINK_SHADES;
    if (a.nMode == AREA_FILLED)
      DDFillRect(lpSD, x, y, a.nWidth, a.nHeight, nColour);
    else if (a.nMode == AREA_OUTLINE)
      DDFrameRect(lpSD, x, y, a.nWidth, a.nHeight, 1, nColour);
    a.nBlink = (a.nBlink + 1) % AREA_BLINK_CYCLE;
  }
}
