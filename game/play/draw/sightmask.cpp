// The dark around the hero's limited sight, made once per change of the sight.
#include <algorithm>

#include "common/hooks.h"
#include "common/report.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfacedef.h"
#include "game/seam/surfaces.h"
#include "model/system_record.h"

namespace {

enum { SURF_SIGHT_MASK = 65, SURF_SIGHT_CIRCLE = 66, DARK = 16, CLEAR = 0 };
enum { SIGHT_CIRCLE = 1, SIGHT_FORWARD_CIRCLE = 2, BMP_256_COLOURS = 0 };
// The mask reaches a whole view beyond the hole on every side, wherever the hero stands.
enum { MARGIN_W = 1280, MARGIN_H = 960 };

bool Create(DDSURFACEDATA* lpSD, int nRow, int nWidth, int nHeight) {
  const DDSURFACEDEF& def = SurfaceDef[nRow];
  if (DDCreateSurface(lpSD, nWidth, nHeight, def.bColorKey, def.nMemory, def.bSystemMemTexture, def.bNoTexture, 0))
    return true;
  ReportAndErrorLogF("BuildSightMask: the %d x %d surface could not be made", nWidth, nHeight);
  CloseMainWindow(CLOSE_POST);
  return false;
}

}  // namespace

void BuildSightMask(DDSURFACEDATA* lpMask, DDSURFACEDATA* lpCircle, const cCharaBase& hero, int nBmpDepth) {
  DDReleaseSurface(lpMask);
  DDReleaseSurface(lpCircle);
  // A negative sight from a file sees nothing rather than asking for a negative hole.
  const int r = std::max(hero.m_nSight, 0);
  if (!Create(lpMask, SURF_SIGHT_MASK, 2 * r + MARGIN_W, 2 * r + MARGIN_H)) return;
  DDFillSurface(lpMask, DARK);
  if (r == 0) return;
  const int cx = r + MARGIN_W / 2, cy = r + MARGIN_H / 2;
  const int nShape = hero.m_Def.m_cView;
  if (nShape != SIGHT_CIRCLE && nShape != SIGHT_FORWARD_CIRCLE) {
    DDFillRect(lpMask, cx - r, cy - r, 2 * r, 2 * r, CLEAR);
    return;
  }
  // Keyed like the mask: on Direct3D only a keyed source carries its transparent pixels
  // through a plain blit.
  if (!Create(lpCircle, SURF_SIGHT_MASK, 2 * r, 2 * r)) return;
  if (nBmpDepth == BMP_256_COLOURS)
    DDFillSurface(lpCircle, CLEAR);
  else
    DDFillRectColor(lpCircle, 0, 0, 2 * r, 2 * r, DDTransparentPixel());
  DDBltCircle(lpMask, cx, cy, r, r, r, 1, lpCircle, r, r, 0);
}

void cStageScene::BuildSightMask() {
  if (Player().empty()) return;
  ::BuildSightMask(DDTableSurface(SURF_SIGHT_MASK), DDTableSurface(SURF_SIGHT_CIRCLE), Player()[0],
                   m_System.m_nBitmapFormat);
}
