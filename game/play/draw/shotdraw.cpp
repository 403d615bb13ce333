/*
 * Draws a shot or a sword at its screen position, with a plain blit at normal size and a stretched
 * one when enlarged. Swords take their source from the sword type's frame and return before the
 * animation that shots step.
 */
#include "game/play/draw/imagesource.h"
#include "game/play/move/shot.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "model/database_set.h"

void cShot::Draw(DDSURFACEDATA* lpDest, int bCurrentOnly) {
  if (m_Rec.m_bTransparent) return;
  const int g = m_Rec.m_cEnlargement;
  if (!m_bIsShot) {
    const int nType = m_Rec.m_cMovement;
    const cEdSwordPos& F = Database.m_vSwordType.At(nType).m_vPos.At(m_nSwordFrame);
    // Each type has four surfaces: type 2 with facing 1 uses 9, or 11 when enlarged.
    const int nImage = m_nFacing + nType * 4;
    if (g <= 1)
      DDBltFast(lpDest, m_nScrLeft, m_nScrTop, m_nDrawW, m_nDrawH, DDSurfaceVectorAt(&SwordSurfaces, nImage),
                F.m_nSrcX, F.m_nSrcY, BLT_KEYED);
    else
      DDBltStretch(lpDest, m_nScrLeft, m_nScrTop, m_nDrawW, m_nDrawH, DDSurfaceVectorAt(&SwordSurfaces, nImage + 2),
                   F.m_nSrcX, F.m_nSrcY, m_nBaseDrawW, m_nBaseDrawH, BLT_KEYED);
    return;
  }
  // Stepped before the value is read, so the new frame is drawn at once.
  if (!bCurrentOnly) m_Anim.Step();
  const int e = m_Anim.GetValue();
  const int sx = (e + (m_nGraphic / 30) * 2) * SHOT_TILE, sy = (m_nGraphic % 30) * SHOT_TILE;
  DDSURFACEDATA* lpSrc = DDTableSurface(SelectStageImage(SURF_SHOT + m_nFacing, g > 1));
  if (g <= 1)
    DDBltFast(lpDest, m_nScrLeft, m_nScrTop, m_nDrawW, m_nDrawH, lpSrc, sx, sy, BLT_KEYED);
  else
    DDBltStretch(lpDest, m_nScrLeft, m_nScrTop, m_nDrawW, m_nDrawH, lpSrc, sx, sy, SHOT_TILE, SHOT_TILE, BLT_KEYED);
}
