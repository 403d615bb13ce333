// The hero's set-up, boxes and hit rectangles.
#include "game/play/objects/player.h"

#include <algorithm>

#include "game/play/input/input.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

// The order matters: SetupChara comes before the uses of m_Def, Init starts a walking hero at
// factor 1, SetFlyKind measures him again for his real flight kind, and SetScale then enlarges him
// from 1.
void cPlayer::Setup(cStageScene& scene, int nId, cEdChara& record, double dSpawnX, double dSpawnY) {
  if (record.m_cGiant == 0) record.m_cGiant = 1;
  SetupChara(scene, &record, dSpawnX, dSpawnY, 0);
  int ox, oy, w, h;
  // This box follows m_bFlying as it stands before Init; SetFlyKind replaces it below.
  GetBlockBox(scene, &ox, &oy, &w, &h);
  Init(nId, m_Def.m_cControl, m_Def.m_cPlayerNo, m_Def.m_cSide, m_Def.m_sGraphic, nullptr, 0, ox, oy, w, h, 32, 32, 1,
       FLY_OFF, 0);
  m_lpInput = &Input.At(m_Def.m_cPlayerNo);
  SetFlyKind(scene, m_Def.m_cFlight, 0);
  SetScale(scene, m_Def.m_cGiant, 1);
  // Replaces the facing of 1 given to Init, and has to come before InsertFlows, which is handed
  // it.
  m_nFacing = m_nLastFacing = m_Def.m_cFacingRight;
  m_nJumpHold = 0;
  m_bJumpBlocked = 0;
  m_nFootKind = 0;
  m_dFootValue = 0;
  m_nFootSteps = 0;
  m_nBlockItemWait = 0;
  m_nStepCounter = 0;
  m_bBlockA = 0;
  m_bJumpReady = 1;
  m_dFootSpeed = 4 / scene.DSteps();
  // SetFlyKind built this list with unscaled sizes, so it is built again after SetScale.
  BuildHitAreaList(scene);
  InsertFlows(scene, m_Def.m_vFlows, m_nFacing, 0, -1);
}

// Offsets are within the 32-dot picture. Setting 1 rests the box on the bottom edge, anything else
// centres it: a height of 24 gives 8 or 4.
void cPlayer::GetBlockBox(const cStageScene& scene, int* lpOffX, int* lpOffY, int* lpWidth, int* lpHeight) const {
  const cEdStageSettings& st = scene.m_Settings;
  const STAGERANGE& r = m_bFlying ? st.m_HeroBlockFly : st.m_HeroBlockWalk;
  *lpWidth = r.w;
  *lpHeight = r.h;
  *lpOffX = (32 - r.w) >> 1;
  *lpOffY = st.m_nHeroBlockPos[m_bFlying ? 1 : 0] == 1 ? 32 - r.h : (32 - r.h) >> 1;
}

void cPlayer::SetFlyKind(const cStageScene& scene, int nKind, int bApplyScale) {
  const cEdStageSettings& st = scene.m_Settings;
  // Read before SetMoveKind overwrites it. A change between two flying kinds is no mode change,
  // and only landing clears the velocities; taking off keeps them.
  const int32_t bWasFlying = m_bFlying;
  m_Def.m_cFlight = static_cast<int8_t>(nKind);
  SetMoveKind(nKind);
  if (m_bFlying != bWasFlying) {
    m_nModeChange = 2;
    if (bWasFlying) m_dVX = m_dVY = m_dPushX = m_dPushY = 0;
  }
  int ox, oy, w, h;
  GetBlockBox(scene, &ox, &oy, &w, &h);
  // The bases must stay at factor 1, because a later SetScale multiplies them again; bApplyScale
  // enlarges only the working sizes. Unlike SetScale, this does not call ShiftForScale.
  m_nWidth = m_nBaseWidth = w;
  m_nHeight = m_nBaseHeight = h;
  m_nDrawW = m_nBaseDrawW = 32;
  m_nDrawH = m_nBaseDrawH = 32;
  m_nDrawOffX = m_nBaseDrawOffX = ox;
  m_nDrawOffY = m_nBaseDrawOffY = oy;

  const bool bFly = m_bFlying != 0;
  switch (m_Def.m_cBodyHitRange) {
    case 0: {
      const STAGERANGE& r = bFly ? st.m_HeroCharaFly : st.m_HeroCharaWalk;
      SetHitBoxOffsets(st.m_nHeroCharaPos[bFly ? 1 : 0] == 1, r.w, r.h);
      break;
    }
    case 1: SetHitBoxOffsets(0, st.m_HeroShot.w, st.m_HeroShot.h); break;
    case 2: SetHitBoxOffsets(0, st.m_HeroShotChara.w, st.m_HeroShotChara.h); break;
    default: SetHitBoxOffsets(0, 32, 32); break;
  }
  // The rectangles are relative to the block box, not the picture, so the draw offset is taken
  // off: width 20 with offset 4 gives 16 - 10 - 4 = 2. It must still be the unscaled offset here,
  // as Set stores the result as a base.
  auto centred = [this](HITRECT& rect, const STAGERANGE& r) {
    rect.Set(16 - r.w / 2 - m_nDrawOffX, 16 - r.h / 2 - m_nDrawOffY, r.w, r.h);
  };
  centred(m_ShotRect, st.m_HeroShot);
  centred(m_ItemRect, st.m_HeroItem);

  if (bApplyScale) {
    const int f = m_Def.m_cGiant;
    m_nWidth *= f;
    m_nHeight *= f;
    m_nDrawOffX *= f;
    m_nDrawOffY *= f;
    m_nDrawW *= f;
    m_nDrawH *= f;
    m_BodyRect.Scale(f);
    m_ShotRect.Scale(f);
    m_ItemRect.Scale(f);
  }
  BuildHitAreaList(scene);
}

// Smaller areas come later so that they are drawn over the larger ones.
void cPlayer::BuildHitAreaList(const cStageScene& scene) {
  const cEdStageSettings& st = scene.m_Settings;
  auto colour = [](int nChoice) { return 208 + 4 * nChoice; };
  m_vHitAreas.clear();
  m_vHitAreas.push_back(
      HITAREA{HITAREA_BLOCK, st.m_nHeroBlockShow, colour(st.m_nHeroBlockColor), 0, 0, m_nWidth, m_nHeight, 0});
  m_vHitAreas.push_back(HITAREA{HITAREA_ITEM, st.m_nHeroRangeShow[2], colour(st.m_nHeroRangeColor[2]), 0, 0,
                                m_ItemRect.nWidth, m_ItemRect.nHeight, 0});
  m_vHitAreas.push_back(HITAREA{HITAREA_BODY, st.m_nHeroRangeShow[0], colour(st.m_nHeroRangeColor[0]), 0, 0,
                                m_BodyRect.nWidth, m_BodyRect.nHeight, 0});
  m_vHitAreas.push_back(HITAREA{HITAREA_SHOT, st.m_nHeroRangeShow[1], colour(st.m_nHeroRangeColor[1]), 0, 0,
                                m_ShotRect.nWidth, m_ShotRect.nHeight, 0});
  // The product is taken in 64 bits so that large boxes cannot overflow it. Equal areas keep the
  // order above: block, item, body, shot.
  std::stable_sort(m_vHitAreas.begin(), m_vHitAreas.end(), [](const HITAREA& a, const HITAREA& b) {
    return int64_t{a.nWidth} * a.nHeight > int64_t{b.nWidth} * b.nHeight;
  });
}

// SetScale calls this last. The hit-area list holds copies of the sizes, so it has to be rebuilt
// after a change of scale, as Setup does.
void cPlayer::OnScale(int nFactor) {
  m_BodyRect.Scale(nFactor);
  m_ShotRect.Scale(nFactor);
  m_ItemRect.Scale(nFactor);
}

// The position is cut to a whole dot once, so the three rectangles move together. At 100.7, an
// offset of 2 and a width of 20 cover 102 to 121, both ends included.
void cPlayer::UpdateHitRectX() {
  const int xi = static_cast<int>(m_dX);
  m_BodyRect.UpdateX(xi);
  m_ShotRect.UpdateX(xi);
  m_ItemRect.UpdateX(xi);
}

void cPlayer::UpdateHitRectY() {
  const int yi = static_cast<int>(m_dY);
  m_BodyRect.UpdateY(yi);
  m_ShotRect.UpdateY(yi);
  m_ItemRect.UpdateY(yi);
}
