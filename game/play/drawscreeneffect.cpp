// The running screen effect: the drawn frame is copied aside and drawn back transformed.
#include "game/play/imagesource.h"
#include "game/play/stagedraw.h"
#include "game/play/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"

namespace {

enum { VIEW_W = 640, VIEW_H = 480, BACK_COLOUR = 16, SURF_WORK_B = 68, PHASES = 360 };
enum {
  SFX_NONE = 0,
  SFX_MOVE = 1,
  SFX_SHAKE_H = 2,
  SFX_SHAKE_V = 3,
  SFX_STRIPE_H = 4,
  SFX_STRIPE_V = 5,
  SFX_WAVE_H = 6,
  SFX_WAVE_V = 7,
  SFX_BLINK = 8,
  SFX_ROTATE = 9,
  SFX_MOSAIC = 13
};

// True for kinds 1 to 3 and 8, whose end depends on elapsed time alone and not on a value moving
// along the timeline.
bool IsTimer(int nKind) { return nKind >= SFX_MOVE && (nKind <= SFX_SHAKE_V || nKind == SFX_BLINK); }

// Strips at least a dot wide, whatever the division count says.
int Strip(int nLength, int nDivisions) {
  if (nDivisions <= 0) return nLength;
  // Rounded up so that the strips reach the far edge: 640 dots in 7 divisions give 92. Without a
  // valid count the whole length is one strip.
  return (nLength + nDivisions - 1) / nDivisions;
}

int WorkSurfaceOf(int nKind) { return nKind == SFX_ROTATE || nKind >= 11 ? static_cast<int>(SURF_WORK_B) : static_cast<int>(SURF_WORK); }

}  // namespace

void DrawScreenEffect(int bFrozen) {
  cEffectRunner& e = StageScene->m_ScreenEffect;
  if (!e.m_sEffect) return;
  const int nKind = e.Kind();
  if (nKind == SFX_NONE) return;
  EFFECTTIMELINE& l = e.m_Line;
  const int p1 = e.m_Rec.nParam[0], p4 = e.m_Rec.nParam[3], p5 = e.m_Rec.nParam[4];
  const int nValue = static_cast<int>(l.dValue);
  DDSURFACEDATA* lpWork = DDTableSurface(WorkSurfaceOf(nKind));
  // The copy must come before the fill, which wipes the frame. The fill then shows wherever the
  // transformed picture leaves the screen uncovered.
  DDBltFast(lpWork, 0, 0, VIEW_W, VIEW_H, &sdBackBuffer, 0, 0, 0);
  DDFillRect(&sdBackBuffer, 0, 0, VIEW_W, VIEW_H, BACK_COLOUR);
  switch (nKind) {
    case SFX_STRIPE_H:
    case SFX_STRIPE_V: {
      const bool bVertical = nKind == SFX_STRIPE_V;
      DDBltStripe(&sdBackBuffer, 0, 0, VIEW_W, VIEW_H, Strip(bVertical ? VIEW_W : VIEW_H, p4), nValue, lpWork, 0, 0,
                  0, bVertical);
      break;
    }
    case SFX_WAVE_H:
    case SFX_WAVE_V:
      DDBltWave(&sdBackBuffer, 0, 0, VIEW_W, VIEW_H, p4, l.dValue, l.nCounter[0], p5, lpWork, 0, 0, 0,
                nKind == SFX_WAVE_V);
      // The wave's phase runs from 0 to 359 and starts over; a frozen frame keeps it in place.
      if (!bFrozen) l.nCounter[0] = (l.nCounter[0] + 1) % PHASES;
      break;
    case SFX_ROTATE:
      DDBltRotate(&sdBackBuffer, VIEW_W / 2, VIEW_H / 2, VIEW_W, VIEW_H, VIEW_W / 2, VIEW_H / 2, nValue, lpWork, 0, 0,
                  0);
      break;
    case SFX_MOSAIC:
      DDEffectBlt(&sdBackBuffer, 0, 0, VIEW_W, VIEW_H, nValue, lpWork, 0, 0, 0);
      break;
    default:  // the kinds not transforming the copy yet show it as it is
      DDBltFast(&sdBackBuffer, 0, 0, VIEW_W, VIEW_H, lpWork, 0, 0, 0);
      break;
  }
  if (bFrozen) return;
  // Timer kinds count from 0 towards p1 by sixths, so a p1 of 10 lasts about sixty unfrozen
  // frames. The others follow the range and step prepared in the timeline.
  const int bEnded = IsTimer(nKind) ? e.Step(0, p1, 1.0 / 6) : e.Step(l.nStart, l.nEnd, l.dStep);
  if (!bEnded) return;
  e.Stop();
  // The virtual back buffer is needed only while an effect runs, so it is switched off together
  // with the effect.
  DDUseVirBackBuffer(0);
}
