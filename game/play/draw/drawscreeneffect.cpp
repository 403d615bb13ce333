// The running screen effect: the drawn frame is copied aside and drawn back transformed.
#include <algorithm>
#include <cmath>

#include "game/play/draw/imagesource.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"

namespace {

enum { EFFECT_VIEW_W = 640, EFFECT_VIEW_H = 480, EFFECT_BACK_COLOUR = 16, SURF_WORK_B = 68, PHASES = 360 };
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
  SFX_CIRCLE = 10,
  SFX_ZOOM = 11,
  SFX_LENS = 12,
  SFX_MOSAIC = 13
};

bool IsTimer(int nKind) { return nKind >= SFX_MOVE && (nKind <= SFX_SHAKE_V || nKind == SFX_BLINK); }

// Strips at least a dot wide, whatever the division count says.
int Strip(int nLength, int nDivisions) {
  if (nDivisions <= 0) return nLength;
  return (nLength + nDivisions - 1) / nDivisions;
}

int WorkSurfaceOf(int nKind) {
  return nKind == SFX_ROTATE || nKind >= SFX_ZOOM ? static_cast<int>(SURF_WORK_B) : static_cast<int>(SURF_WORK);
}

struct POINTI {
  int x, y;
};
// Effects centred on the hero; the middle of the view when there is none.
POINTI HeroCentre(const cStageScene& scene) {
  if (scene.Player().empty()) return {EFFECT_VIEW_W / 2, EFFECT_VIEW_H / 2};
  return {scene.Player()[0].ScreenCentreX(), scene.Player()[0].ScreenCentreY()};
}

// Part of the run time gone, 0..1; no run time is all gone.
double Progress(const EFFECTTIMELINE& l, int p1) {
  if (p1 <= 0) return 1.0;
  return std::min(1.0, std::max(0.0, l.dValue / p1));
}

// The shake runs from 0 towards +a, turns there, runs to -a and back, n times over the
// run time: the distance travelled folded into -a..a.
int ShakeShift(int nFrame, int p1, int a, int n) {
  if (p1 <= 0 || a <= 0) return 0;
  const double dSpeed = static_cast<double>(n) * a * 4 / (p1 * 6.0);
  const double q = std::fmod(std::fabs(nFrame * dSpeed), 4.0 * a);
  const double s = q <= a ? q : q <= 3.0 * a ? 2.0 * a - q : q - 4.0 * a;
  return static_cast<int>(s);
}

// Factor v / 640: from 1 up the part around the hero fills the view, below 1 the whole
// view shrinks into the middle.
void DrawZoom(DDSURFACEDATA* lpWork, int nValue, POINTI c) {
  const double f = nValue / static_cast<double>(EFFECT_VIEW_W);
  if (f >= 1) {
    const int sw = std::max(1, static_cast<int>(EFFECT_VIEW_W / f)), sh = std::max(1, static_cast<int>(EFFECT_VIEW_H / f));
    const int sx = std::max(0, std::min(c.x - sw / 2, EFFECT_VIEW_W - sw));
    const int sy = std::max(0, std::min(c.y - sh / 2, EFFECT_VIEW_H - sh));
    DDBltStretch(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, sx, sy, sw, sh, 0);
    return;
  }
  const int w = static_cast<int>(EFFECT_VIEW_W * f), h = static_cast<int>(EFFECT_VIEW_H * f);
  if (w <= 0 || h <= 0) return;
  DDBltStretch(&sdBackBuffer, (EFFECT_VIEW_W - w) / 2, (EFFECT_VIEW_H - h) / 2, w, h, lpWork, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, 0);
}

// A lens wide enough to reach every corner of the view from its centre.
void DrawLens(DDSURFACEDATA* lpWork, int nValue, POINTI c, int dx, int dy) {
  const int cx = c.x + dx, cy = c.y + dy;
  const int nFar = std::max(std::max(cx, EFFECT_VIEW_W - cx), std::max(cy, EFFECT_VIEW_H - cy));
  const int r = static_cast<int>(std::sqrt(2.0) * nFar);
  DDLensBlt(&sdBackBuffer, cx, cy, r, nValue, lpWork, cx, cy, 0);
}

}  // namespace

void DrawScreenEffect(cStageScene& scene, int bFrozen) {
  cEffectRunner& e = scene.m_ScreenEffect;
  if (!e.m_sEffect) return;
  const int nKind = e.Kind();
  if (nKind == SFX_NONE) return;
  EFFECTTIMELINE& l = e.m_Line;
  const int p1 = e.m_Rec.nParam[0], p4 = e.m_Rec.nParam[3], p5 = e.m_Rec.nParam[4];
  const int nValue = static_cast<int>(l.dValue);
  DDSURFACEDATA* lpWork = DDTableSurface(WorkSurfaceOf(nKind));
  DDBltFast(lpWork, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, &sdBackBuffer, 0, 0, 0);
  DDFillRect(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, EFFECT_BACK_COLOUR);
  switch (nKind) {
    case SFX_STRIPE_H:
    case SFX_STRIPE_V: {
      const bool bVertical = nKind == SFX_STRIPE_V;
      DDBltStripe(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, Strip(bVertical ? EFFECT_VIEW_W : EFFECT_VIEW_H, p4), nValue, lpWork, 0, 0,
                  0, bVertical);
      break;
    }
    case SFX_WAVE_H:
    case SFX_WAVE_V:
      DDBltWave(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, p4, l.dValue, l.nCounter[0], p5, lpWork, 0, 0, 0,
                nKind == SFX_WAVE_V);
      if (!bFrozen) l.nCounter[0] = (l.nCounter[0] + 1) % PHASES;
      break;
    case SFX_ROTATE:
      DDBltRotate(&sdBackBuffer, EFFECT_VIEW_W / 2, EFFECT_VIEW_H / 2, EFFECT_VIEW_W, EFFECT_VIEW_H, EFFECT_VIEW_W / 2, EFFECT_VIEW_H / 2, nValue, lpWork, 0, 0,
                  0);
      break;
    case SFX_MOSAIC:
      DDEffectBlt(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, nValue, lpWork, 0, 0, 0);
      break;
    case SFX_MOVE: {
      const double t = Progress(l, p1);
      const int x0 = l.nCounter[2], y0 = l.nCounter[3];
      // In doubles: the point lies between two ints, the difference may not.
      const int x = static_cast<int>(x0 + (static_cast<double>(p4) - x0) * t);
      const int y = static_cast<int>(y0 + (static_cast<double>(p5) - y0) * t);
      DDBltFast(&sdBackBuffer, x, y, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, 0, 0, 0);
      break;
    }
    case SFX_SHAKE_H:
    case SFX_SHAKE_V: {
      const int d = ShakeShift(e.m_nFrame, p1, e.m_Rec.nParam[1], e.m_Rec.nParam[2]);
      if (nKind == SFX_SHAKE_H)
        DDBltFast(&sdBackBuffer, d, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, 0, 0, 0);
      else
        DDBltFast(&sdBackBuffer, 0, d, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, 0, 0, 0);
      if (!bFrozen) ++e.m_nFrame;
      break;
    }
    case SFX_BLINK:
      DDBltFast(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, 0, 0, 0);
      // Off: the backgrounds cover everything drawn between them.
      if (!l.nCounter[1]) {
        DrawBackgrounds(scene, 0);
        DrawBackgrounds(scene, 1);
      }
      if (!bFrozen && ++l.nCounter[0] >= e.m_Rec.nParam[1]) {
        l.nCounter[0] = 0;
        l.nCounter[1] = !l.nCounter[1];
      }
      break;
    case SFX_CIRCLE: {
      const POINTI c = HeroCentre(scene);
      DDBltCircle(&sdBackBuffer, c.x, c.y, EFFECT_VIEW_W, EFFECT_VIEW_H, nValue, p4, lpWork, c.x, c.y, 0);
      break;
    }
    case SFX_ZOOM:
      DrawZoom(lpWork, nValue, HeroCentre(scene));
      break;
    case SFX_LENS:
      DrawLens(lpWork, nValue, HeroCentre(scene), p4, p5);
      break;
    default:  // kinds past the table show the copy as it is
      DDBltFast(&sdBackBuffer, 0, 0, EFFECT_VIEW_W, EFFECT_VIEW_H, lpWork, 0, 0, 0);
      break;
  }
  if (bFrozen) return;
  const int bEnded = IsTimer(nKind) ? e.Step(0, p1, 1.0 / 6) : e.Step(l.nStart, l.nEnd, l.dStep);
  if (!bEnded) return;
  e.Stop();
  DDUseVirBackBuffer(0);
}
