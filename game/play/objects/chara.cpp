// A character other than the hero, made from its chara record.
#include "game/play/objects/chara.h"

#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {

// Builds a character from its record and keeps its two hit rectangles in step with its size and
// position. Setup depends on its order: shared state and the record copy first, then the drawing
// box, the hit rectangles, the scale and last the flows, as later steps read what earlier ones
// stored. Block characters take the whole 32-dot cell, others the sizes the stage settings give
// for walking or flying.
enum { RANGE_SCREEN = 0, RANGE_X_ONLY = 1, RANGE_Y_ONLY = 2, RANGE_ALL = 3 };
// The motion a placed character starts with.
enum { START_MOTION_FLY = 0, START_MOTION_WALK = 1 };

}  // namespace

void cChara::Setup(cStageScene& scene, int nId, cEdChara& record, const cItem* lpItem, double dCentreX, double dCentreY,
                   int nClone) {
  // Changes the caller's record itself, before SetupChara copies it into m_Def, so SetScale below
  // never gets a factor of 0.
  if (record.m_cGiant == 0) record.m_cGiant = 1;
  SetupChara(scene, &record, dCentreX, dCentreY, nClone);
  const cEdStageSettings& st = scene.m_Settings;
  const bool bBlock = m_Def.m_cBlock != 0, bFly = m_Def.m_cFlight != 0;

  int w = 32, h = 32, nPos = 0;
  if (!bBlock) {
    const STAGERANGE& r = bFly ? st.m_EnemyBlockFly : st.m_EnemyBlockWalk;
    w = r.w;
    h = r.h;
    nPos = st.m_nEnemyBlockPos[bFly ? 1 : 0];
  }
  const int ox = (32 - w) >> 1;
  // Position 1 stands the box on the cell floor, anything else centres it: a height of 24 gives an
  // offset of 8 or 4.
  const int oy = nPos == 1 ? 32 - h : (32 - h) >> 1;
  Init(nId, m_Def.m_cControl, m_Def.m_cPlayerNo, m_Def.m_cSide, m_Def.m_sGraphic, nullptr, 0, ox, oy, w, h, 32, 32,
       m_Def.m_cFacingRight, m_Def.m_cFlight, nClone);

  if (bBlock) {
    m_BodyRect.Set(0, 0, 0, 0);
    m_ShotRect.Set(0, 0, 32, 32);
  } else {
    switch (m_Def.m_cBodyHitRange) {
      case 0: {
        const STAGERANGE& r = bFly ? st.m_EnemyCharaFly : st.m_EnemyCharaWalk;
        SetHitBoxOffsets(st.m_nEnemyCharaPos[bFly ? 1 : 0] == 1, r.w, r.h);
        break;
      }
      case 1: SetHitBoxOffsets(0, st.m_EnemyShot.w, st.m_EnemyShot.h); break;
      case 2: SetHitBoxOffsets(0, st.m_EnemyShotChara.w, st.m_EnemyShotChara.h); break;
      default: SetHitBoxOffsets(0, 32, 32); break;
    }
    const STAGERANGE& s = st.m_EnemyShot;
    m_ShotRect.Set(16 - s.w / 2 - m_nDrawOffX, 16 - s.h / 2 - m_nDrawOffY, s.w, s.h);
  }
  SetScale(scene, m_Def.m_cGiant, 1);
  m_bActing = 0;
  m_nBlink = 0;
  if (lpItem)
    m_HeldItem = *lpItem;
  else
    m_HeldItem.m_nGraphic = 0;
  // A range limited to one axis leaves the other free, so RANGE_X_ONLY sets m_bUnlimitedY and not
  // m_bUnlimitedX.
  m_bUnlimitedX = m_Def.m_cActiveRange == RANGE_Y_ONLY || m_Def.m_cActiveRange == RANGE_ALL;
  m_bUnlimitedY = m_Def.m_cActiveRange == RANGE_X_ONLY || m_Def.m_cActiveRange == RANGE_ALL;
  m_bActedOnce = 0;
  m_Anim.Select(m_bFlying ? START_MOTION_FLY : START_MOTION_WALK, 1);
  InsertFlows(scene, m_Def.m_vFlows, m_nFacing, 0, -1);
}

void cChara::OnScale(int nFactor) {
  // A block character's rectangles are set to its whole current size instead of being multiplied,
  // so the body rectangle that Setup left empty gets a size here too.
  if (m_Def.m_cBlock) {
    for (HITRECT* r : {&m_BodyRect, &m_ShotRect}) {
      r->nOffX = r->nOffY = 0;
      r->nWidth = m_nWidth;
      r->nHeight = m_nHeight;
    }
    return;
  }
  m_BodyRect.Scale(nFactor);
  m_ShotRect.Scale(nFactor);
}

void cChara::UpdateHitRectX() {
  const int xi = static_cast<int>(m_dX);
  m_BodyRect.UpdateX(xi);
  m_ShotRect.UpdateX(xi);
}

void cChara::UpdateHitRectY() {
  const int yi = static_cast<int>(m_dY);
  m_BodyRect.UpdateY(yi);
  m_ShotRect.UpdateY(yi);
}
