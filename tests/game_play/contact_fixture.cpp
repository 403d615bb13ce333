#include "tests/game_play/contact_fixture.h"

#include <algorithm>

#include "game/play/scene/stagescene.h"

namespace play_test {

namespace {
// The 40 x 30 stage with its margins.
enum { GRID_SHIFT = 6, MARGIN = 10, GRID_COLS = 60, GRID_ROWS = 50 };
}

int GridIndex(int nCol, int nRow) { return nCol + (nRow << GRID_SHIFT); }

bool cTestShot::HasHit(const cCharaBase* lpChara) const {
  return std::find(vHits.begin(), vHits.end(), lpChara) != vHits.end();
}

void cGridScene::EraseShot(cContactShot* lpShot) {
  for (auto& side : m_vShotSides) side.remove(lpShot);
  for (auto it = Shots.begin(); it != Shots.end(); ++it) {
    if (it->get() != lpShot) continue;
    Erased.push_back((*it)->m_nId);
    Shots.erase(it);
    return;
  }
}

void ContactTest::SetUp() {
  PlayTest::SetUp();
  m_lpScene = std::make_unique<cGridScene>(m_Settings, m_System, m_vCommon, Program());
  SetLevel(1);
  SetStageSize(40, 30);
  m_lpScene->m_Scroll[0].m_nShift = GRID_SHIFT;
  ClearCells();
  nullplatform::ResetRecorder();
  StandIns() = cStandIns();
}

void ContactTest::SetCell(int nCol, int nRow, int nValue) {
  Scene().SetBlock(GridIndex(nCol + MARGIN, nRow + MARGIN), nValue);
}

void ContactTest::ClearCells() { Scene().MakeGrid(GRID_COLS, GRID_SHIFT, GRID_ROWS); }

cEdChara ContactTest::Watched(cEdChara rec) {
  for (int k = 1; k <= 17; ++k) rec.m_vFlows.push_back(MakeFlow(k, {MakeCommand(CMD_WAIT, 1000)}));
  return rec;
}

bool ContactTest::Fired(const cCharaBase& c, int nKind) {
  for (const cRunningFlow& f : c.m_vFlows)
    if (f.Trigger() == nKind && f.m_bRunning) return true;
  return false;
}

void ContactTest::Forget(cCharaBase& c) {
  for (cRunningFlow& f : c.m_vFlows)
    if (f.m_bRunning) f.End(c);
  ClearStepFlags(c);
}

void ContactTest::Place(cCharaBase& c, double x, double y) {
  c.m_dX = x;
  c.m_dY = y;
  c.ClampAxisX(*StageScene, 3);
  c.ClampAxisY(*StageScene, 3);
}

cTestShot& ContactTest::AddShot(int nSide, double x, double y, int nId) {
  auto lp = std::make_unique<cTestShot>();
  cTestShot& s = *lp;
  s.m_nId = nId;
  s.m_nFaction = nSide;
  s.m_nWidth = s.m_nHeight = 8;
  s.m_dX = x;
  s.m_dY = y;
  s.m_dRight = x + 7;
  s.m_dBottom = y + 7;
  s.m_bPresent = s.m_bOnScreen = 1;
  Scene().Shots.push_back(std::move(lp));
  m_lpScene->m_vShotSides.At(nSide).push_back(&s);
  return s;
}

}  // namespace play_test
