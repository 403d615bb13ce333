/*
 * Builds the stage that shot tests run on and puts characters and shots into it. SetUp fixes the
 * grid pitch and the shot limits, then empties the grid. Tests set the scroll before placing
 * characters, because PlaceAt turns screen positions into stage positions with the scroll of that
 * moment. Launched shots go into m_List, which StepShots then works on.
 */
#include "tests/game_play/shot_fixture.h"

#include "model/stage_settings.h"

namespace play_test {

void ShotTest::SetUp() {
  PlayTest::SetUp();
  // Set before ClearBlocks, which hands this shift to MakeGrid.
  m_Settings.m_nPitchShift = 6;
  ClearBlocks();
  m_Settings.m_HeroShotShot = m_Settings.m_EnemyShotShot = {16, 16};
  m_Settings.m_HeroShotChara = m_Settings.m_EnemyShotChara = {16, 16};
}

void ShotTest::SetScroll(double x, double y) {
  m_lpScene->m_Scroll[0].MoveTo(x);
  m_lpScene->m_Scroll[1].MoveTo(y);
}

// A row takes 1 << 6 = 64 cells, so column 3 of row 2 is cell 3 + 128 = 131.
void ShotTest::Block(int nCol, int nRow) { m_lpScene->SetBlock(nCol + (nRow << m_Settings.m_nPitchShift), 1); }

// The 40 x 30 stage with its margins.
void ShotTest::ClearBlocks() { m_lpScene->MakeGrid(60, m_Settings.m_nPitchShift, 50); }

void ShotTest::PlaceAt(cCharaBase& c, int l, int t) {
  c.m_nDrawOffX = c.m_nDrawOffY = 0;
  c.m_nDrawW = c.m_nDrawH = 32;
  c.m_nWidth = c.m_nHeight = 32;
  c.m_dX = l + static_cast<int>(m_lpScene->m_Scroll[0].Pos());
  c.m_dY = t + static_cast<int>(m_lpScene->m_Scroll[1].Pos());
  // Right and bottom are inclusive: 32 dots end at +31.
  c.m_dRight = c.m_dX + 31;
  c.m_dBottom = c.m_dY + 31;
  c.UpdateScreenRect(*StageScene);
}

cChara& ShotTest::AddUser(int nId, int l, int t, int nFacing, int nFaction) {
  cChara& c = AddChara(MakeChara(), nId);
  c.m_nOperation = 1;
  c.m_nFacing = nFacing;
  c.m_nFaction = nFaction;
  c.SetTarget(nullptr);
  PlaceAt(c, l, t);
  return c;
}

cPlayer& ShotTest::AddPlayerAt(int l, int t) {
  cPlayer& p = AddHero(MakeChara());
  p.m_nOperation = 0;
  p.m_nFaction = 0;
  p.SetTarget(nullptr);
  PlaceAt(p, l, t);
  return p;
}

cShot& ShotTest::Launch(cCharaBase& user, cEdShot& rec, double vx, double vy, int x, int y, int nRange,
                        int nLifetime) {
  SHOTLAUNCH l;
  l.dVX = vx;
  l.dVY = vy;
  // The record holds tenths: 80 is 8.0 dots.
  l.dSpeed = rec.m_sSpeed * 0.1;
  l.nCurX = x;
  l.nCurY = y;
  l.nRange = nRange;
  l.nLifetime = nLifetime;
  cShot s;
  s.Launch(*m_lpScene, m_lpScene->m_nNextObjectId++, user, CMD_SHOT, rec, l);
  // The list takes a copy, and the caller gets that copy rather than the local.
  m_List.push_back(s);
  return m_List.back();
}

void ShotTest::StepShots(int bFirstOfFrame) { ::StepShots(*m_lpScene, m_List, bFirstOfFrame != 0); }

cEdShot MakeShot(int nSpeed, int nMovement) {
  cEdShot r;
  r.m_cCount = 1;
  r.m_sSpeed = static_cast<int16_t>(nSpeed);
  r.m_cMovement = static_cast<int8_t>(nMovement);
  r.m_bSameFaction = 1;
  r.m_bReverseRotation = 0;
  r.m_bMirrorX = 0;
  return r;
}

}  // namespace play_test
