/*
 * Builds a shot or sword from its command's record and start values, puts it in a shot list and
 * keeps its hit box, stage cells and target link up to date. Launch settles the size first, then
 * the scale, then the position, because the clamping in SetX needs the final width. LaunchSword
 * launches a temporary and hands it to AddShot, which stores a copy and uses up the object id. The
 * target is held by id and looked up on each use.
 */
#include "game/play/move/shot.h"

#include <algorithm>
#include <cmath>

#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/database_set.h"
#include "model/stage_settings.h"

namespace {

// Sequence 0 swords, 1 shots: (value, frames, lock), closed by a loop entry.
const int kSwordSeq[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, ANIMSEQ_LOOP, 0, 0};
const int kShotSeq[] = {0, 8, 0, 1, 8, 0, ANIMSEQ_LOOP, 0, 0};

}  // namespace

// Launch passes 0 for swords and 1 for shots as the index, so the order is fixed.
const int* const ShotAnimTable[] = {kSwordSeq, kShotSeq, nullptr};

double GetLaunchOffsetX(const cEdShot& rec, int nClone, int nDir) {
  // Clone 0 gets the plain offset: with offset 4 and 10 per clone, clone 2 starts at 24, or at -24
  // when mirrored.
  const double d = static_cast<double>(nClone) * rec.m_sOffsetXPerClone + rec.m_sOffsetX;
  return nDir == 1 && rec.m_bMirrorX ? -d : d;
}

double GetLaunchOffsetY(const cEdShot& rec, int nClone, int nDir) {
  const double d = static_cast<double>(nClone) * rec.m_sOffsetYPerClone + rec.m_sOffsetY;
  return nDir == 1 && rec.m_bMirrorY ? -d : d;
}

cShot::cShot() = default;

cShot::~cShot() { LeaveTarget(); }

void cShot::LeaveTarget() {
  cCharaBase* lpTarget = Target();
  if (!lpTarget) return;
  auto& v = lpTarget->m_vTargetedByShots;
  // Removes only this object's own address, so the end of a temporary copy leaves the entry of the
  // stored shot in place.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

cCharaBase* cShot::Target() const { return m_nTargetId < 0 || !m_lpLive ? nullptr : m_lpLive->FindChara(m_nTargetId); }

bool cShot::HasHit(const cCharaBase& chara) const {
  return std::find(m_vHitIds.begin(), m_vHitIds.end(), chara.m_nId) != m_vHitIds.end();
}

void cShot::AddHit(const cCharaBase& chara) {
  if (!HasHit(chara)) m_vHitIds.push_back(chara.m_nId);
}

// Works from the base values, so repeated scaling does not build up.
void cShot::OnScale(int f) {
  m_nHitOffX = f * m_nBaseHitOffX;
  m_nHitOffY = f * m_nBaseHitOffY;
  m_nHitW = f * m_nBaseHitW;
  m_nHitH = f * m_nBaseHitH;
}

void cShot::ShiftYForScale(cStageScene& scene, int nNew, int nOld) {
  if (nNew == nOld) return;
  // Moves the shot up by half its growth to keep its centre: base height 32 going from scale 1 to
  // 2 moves it up 16.
  m_dY -= (nNew - nOld) * (m_nBaseHeight >> 1);
  ClampAxisY(scene, 2);
}

void cShot::UpdateHitRectX() {
  // The position is cut to whole dots before the offset is added. The right edge is inclusive:
  // left 10 and width 8 give 17.
  m_dHitLeft = static_cast<int>(m_dX) + m_nHitOffX;
  m_dHitRight = m_dHitLeft + m_nHitW - 1;
}

void cShot::UpdateHitRectY() {
  m_dHitTop = static_cast<int>(m_dY) + m_nHitOffY;
  m_dHitBottom = m_dHitTop + m_nHitH - 1;
}

// Keeps the shot inside the stage and returns 3 when it had to be stopped at an edge, otherwise 0.
// Width 16 at x 630 on a 640-dot stage ends at 624. Right edge, hit rectangle and cells follow
// from the final x and are refreshed here.
int cShot::SetX(const cStageScene& scene) {
  const int nStageW = scene.m_Scroll[0].Outer();
  int r = 0;
  if (m_dX < 0) {
    m_dX = 0;
    r = 3;
  } else if (m_dX + m_nWidth - 1 >= nStageW) {
    m_dX = nStageW - m_nWidth;
    r = 3;
  }
  m_dRight = m_dX + m_nWidth - 1;
  UpdateHitRectX();
  m_nCellLeft = static_cast<int>(m_dX) >> 5;
  m_nCellRight = static_cast<int>(m_dRight) >> 5;
  return r;
}

// Splits m_dAccel along the direction (dx, dy), whose length does not matter: acceleration 10
// toward (3, 4) gives 6 and 8, each then divided by steps and 60. No direction gives no push.
void cShot::SplitAccel(const cStageScene& scene, double* lpX, double* lpY, double dx, double dy) const {
  const double S = scene.DSteps();
  auto c = [S](double x) { return x / S / 60; };
  const double m = m_dAccel;
  if (dx != 0 && dy != 0) {
    const double L = std::sqrt(dx * dx + dy * dy);
    *lpX = c(dx / L * m);
    *lpY = c(dy / L * m);
  } else if (dx != 0) {
    *lpX = c(dx > 0 ? m : -m);
    *lpY = 0;
  } else if (dy != 0) {
    *lpX = 0;
    *lpY = c(dy > 0 ? m : -m);
  } else {
    *lpX = *lpY = 0;
  }
}

void cShot::Launch(cStageScene& sc, int nId, cCharaBase& user, int nKind, cEdShot& rec, const SHOTLAUNCH& launch) {
  const cEdStageSettings& set = sc.m_Settings;
  const int S = sc.Steps();
  const double dS = sc.DSteps();
  // This changes the caller's record too, not just the copy kept in the shot.
  if (rec.m_cEnlargement == 0) rec.m_cEnlargement = 1;
  m_lpLive = &sc.Live();
  m_Rec = rec;

  const int nFacing = launch.dVX > 0 ? 1 : launch.dVX == 0 ? user.m_nFacing : 0;
  int nOffX = 0, nOffY = 0, nW, nH;
  if (nKind == CMD_SWORD) {
    const cEdSwordPos& f = Database.m_vSwordType.At(m_Rec.m_cMovement).m_vPos.At(0);
    nW = f.m_nWidth;
    nH = f.m_nHeight;
    m_nHitOffX = m_nHitOffY = m_nBaseHitOffX = m_nBaseHitOffY = 0;
    m_nHitW = m_nBaseHitW = nW;
    m_nHitH = m_nBaseHitH = nH;
    m_bIsShot = 0;
  } else {
    const bool bHero = user.m_nOperation == 0;
    const STAGERANGE body = bHero ? set.m_HeroShotShot : set.m_EnemyShotShot;
    const STAGERANGE hit = bHero ? set.m_HeroShotChara : set.m_EnemyShotChara;
    nW = body.w;
    nH = body.h;
    // Centres the box on the 16-dot tile: width 8 gives offset 4, covering dots 4 to 11.
    nOffX = 8 - (body.w >> 1);
    nOffY = 8 - (body.h >> 1);
    m_nHitOffX = m_nBaseHitOffX = 8 - (hit.w >> 1);
    m_nHitOffY = m_nBaseHitOffY = 8 - (hit.h >> 1);
    m_nHitW = m_nBaseHitW = hit.w;
    m_nHitH = m_nBaseHitH = hit.h;
    m_bIsShot = 1;
  }
  Init(nId, user.m_nOperation, user.m_nPlayerNo, m_Rec.m_cFaction, m_Rec.m_sGraphic, ShotAnimTable,
       nKind == CMD_SWORD ? 0 : 1, nOffX, nOffY, nW, nH, SHOT_TILE, SHOT_TILE, nFacing, FLY_THROUGH, launch.nClone);
  // Has to follow Init, which is given the record's faction.
  if (m_Rec.m_bSameFaction) {
    m_nFaction = user.m_nFaction;
    m_Rec.m_cFaction = static_cast<int8_t>(user.m_nFaction);
  }
  m_nOwnerId = user.m_nId;
  SetScale(sc, m_Rec.m_cEnlargement, 1);

  m_dX = launch.nCurX;
  SetX(sc);
  m_dY = launch.nCurY;
  ClampAxisY(sc, 2);

  m_dShotVX = launch.dVX / dS;
  m_dShotVY = launch.dVY / dS;
  if (m_Rec.m_bAccelOn) {
    // The record counts in tenths: 20 plus 5 per clone makes 30 for clone 2, so 3 per frame before
    // the division by steps.
    m_dAccel = (m_Rec.m_sAccel + launch.nClone * m_Rec.m_sAccelPerClone) * 0.1 / dS;
    m_bAccelOn = 1;
    SplitAccel(sc, &m_dPushX, &m_dPushY, launch.dVX, launch.dVY);
  } else {
    m_dAccel = 0;
    m_bAccelOn = 0;
    m_dPushX = m_dPushY = 0;
  }
  m_dVX = m_dVY = 0;
  m_bScrollSync = m_Rec.m_bScrollSync;
  // A tenth of a second is 6 frames: 5 tenths at 4 steps a frame last 120 steps.
  if (m_Rec.m_bLifetimeOn) m_nLifetime = launch.nLifetime * S * 6;
  if (m_Rec.m_bRangeOn) {
    // The range is counted until the shot's far edge gets there, so its width comes off: range 10
    // and width 16 leave 144 dots, or 72 steps at 2 dots a step.
    double D = launch.nRange * 16 - m_nWidth;
    if (D < 0) D = 0;
    const double G = std::fabs(launch.dSpeed / dS);
    if (D > 0 && G > 0) {
      m_nRange = static_cast<int>(D / G);
    } else {
      m_nRange = S;
      if (static_cast<int>(S * G) > m_nWidth) m_nRange = static_cast<int>(m_nWidth / G);
    }
    if (m_nRange < S) {
      // A launch without velocity has no direction to slow along.
      const double dSum = std::fabs(launch.dVX) + std::fabs(launch.dVY);
      if (dSum != 0) {
        // A range shorter than one frame is stretched to a full frame by slowing the shot, shared
        // out by the axes' speeds: 24 dots over 4 steps at speeds 3 and 1 give 4.5 and 1.5 per
        // step.
        m_dShotVX = D / dS * launch.dVX / dSum;
        m_dShotVY = D / dS * launch.dVY / dSum;
      }
      m_nRange = S;
    }
  }
  m_nCount = m_nSwordFrame = m_nTurnStep = m_nEndStep = m_bMoveDone = 0;
  m_nTargetId = user.m_lpTarget ? user.m_lpTarget->m_nId : -1;
}

void LaunchSword(cStageScene& sc, cCharaBase& user, const cEdShot& rec, int nWidth, int nHeight) {
  // Launch may write to the record, and the copy keeps the command's own one unchanged.
  cEdShot copy = rec;
  SHOTLAUNCH l;
  l.nWidth = nWidth;
  l.nHeight = nHeight;
  l.nScale = copy.m_cEnlargement;
  cShot s;
  s.Launch(sc, sc.m_nNextObjectId, user, CMD_SWORD, copy, l);
  AddShot(sc, sc.Live().Shots(), s);
}

cShot& AddShot(cStageScene& sc, ShotList& list, const cShot& shot) {
  list.push_back(shot);
  ++sc.m_nNextObjectId;
  cShot& added = list.back();
  // The side list must get the stored element, not the argument, which may be a temporary. Other
  // lists stay out of the sides.
  if (&list == &sc.Live().Shots()) sc.Live().JoinShotSide(added, added.m_nFaction);
  return added;
}
