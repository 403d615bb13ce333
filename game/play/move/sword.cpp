/*
 * Moves a sword shot by one step: it reads its user's screen rectangle and the current frame of
 * its sword type, places itself in front of, behind, above or below the user with the frame's
 * offset, and returns 1 once the user is gone or the last frame has run out.
 */
#include "game/play/move/shot.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/database_set.h"

int cShot::StepSword(const cStageScene& sc) {
  cCharaBase* lpUser = m_lpLive ? m_lpLive->FindChara(m_nOwnerId) : nullptr;
  if (!lpUser) return 1;
  const cCharaBase& u = *lpUser;
  lpUser->UpdateScreenRect(sc);
  m_nFacing = u.m_nFacing;
  const cEdSwordType& type = Database.m_vSwordType.At(m_Rec.m_cMovement);
  const cEdSwordPos& F = type.m_vPos.At(m_nSwordFrame);
  const int g = m_Rec.m_cEnlargement;
  // Taken at the start of each frame, since frames may differ in size; the base sizes leave out
  // the enlargement.
  if (m_nCount == 0) {
    m_nBaseDrawW = m_nBaseWidth = m_nBaseHitW = F.m_nWidth;
    m_nBaseDrawH = m_nBaseHeight = m_nBaseHitH = F.m_nHeight;
    m_nDrawW = m_nWidth = m_nHitW = g * F.m_nWidth;
    m_nDrawH = m_nHeight = m_nHitH = g * F.m_nHeight;
  }
  const int w = m_nWidth, h = m_nHeight;
  const int L = u.m_nScrLeft, T = u.m_nScrTop, R = u.m_nScrRight, B = u.m_nScrBottom;
  const int W = R - L + 1, H = B - T + 1;
  const double sx = sc.m_Scroll[0].Pos(), sy = sc.m_Scroll[1].Pos();
  const bool bUserRight = u.m_nFacing == 1;
  switch (F.m_nDir) {
    case 0:
      m_dX = bUserRight ? R + sx + 1 : L + sx - w;
      m_dY = T + (H >> 1) + sy - (h >> 1);
      break;
    case 1:
      // Behind the user, and facing the other way.
      m_nFacing = bUserRight ? 0 : 1;
      m_dX = bUserRight ? L + sx - w : R + sx + 1;
      m_dY = T + (H >> 1) + sy - (h >> 1);
      break;
    case 2:
      m_dX = L + (W >> 1) + sx - (w >> 1);
      m_dY = T + sy - h;
      break;
    case 3:
      m_dX = L + (W >> 1) + sx - (w >> 1);
      m_dY = B + sy + 1;
      break;
    default:
      break;
  }
  const int ox = g * F.m_nX, oy = g * F.m_nY;
  m_dX += bUserRight && F.m_bMirrorX ? -ox : ox;
  m_dY += bUserRight && F.m_bMirrorY ? -oy : oy;
  SetX(sc);
  ClampAxisY(sc, 2);
  // A frame is left on the call after its time is used up: with m_nTime 1 and Steps() 1, the
  // seventh call moves on.
  if (++m_nCount > F.m_nTime * 6 * sc.Steps()) {
    m_nCount = 0;
    if (++m_nSwordFrame >= type.m_vPos.Size()) return 1;
  }
  return 0;
}
