/*
 * Sets up a stage scene for each test and supplies the records and input that drive it. SetUp
 * resets the shared random seed, input and database, then builds the scene on the fixture's
 * settings and sizes it; TearDown resets the shared state again so that nothing reaches the next
 * test. Tests make records with the Make functions, turn them into objects through AddChara and
 * AddHero, and call Feed once per frame of input.
 */
#include "tests/game_play/play_fixture.h"

#include "game/data/stage.h"
#include "game/play/input/input.h"
#include "game/play/scene/random.h"
#include "model/database_set.h"

namespace play_test {

void cTestScene::MakeGrid(int nCols, int nShift, int nRows) {
  const cGameStage empty;
  // A fatal assertion leaves only this function; the caller runs on. SetBlock is still covered, as
  // its range check fails on an empty grid.
  ASSERT_TRUE(m_Grid.Build(empty, nCols, nShift, nRows));
}

void cTestScene::SetBlock(int nIndex, int nValue) {
  if (m_Grid.Size() == 0) MakeGrid(64, 6, 64);
  ASSERT_TRUE(nIndex >= 0 && nIndex < m_Grid.Size()) << nIndex;
  cStageCell& cell = m_Grid.Cell(nIndex);
  cell.m_cBlockType = static_cast<int8_t>(nValue);
  cell.m_cExemptSide = -1;
}

void cTestScene::SetGround(int nCol, int nRow, bool bGround) {
  // The grid has to exist before Inside is asked, since an empty one contains no cell.
  if (m_Grid.Size() == 0) MakeGrid(64, 6, 64);
  ASSERT_TRUE(m_Grid.Inside(nCol, nRow)) << nCol << "," << nRow;
  SetBlock(m_Grid.Index(nCol, nRow), bGround ? 1 : 0);
}

void PlayTest::SetUp() {
  SeedRandom(1);
  Input.At(0) = cInput();
  Database.Init();
  m_Settings.InitSettings();
  m_lpScene = std::make_unique<cTestScene>(m_Settings, m_System, m_vCommon, Program());
  SetLevel(1);
  // This writes to the scene's scroll axes, so the scene must exist by now.
  SetStageSize(40, 30);
}

void PlayTest::TearDown() {
  SeedRandom(1);
  m_lpScene.reset();
  Input.At(0) = cInput();
  Database.Init();
}

void PlayTest::SetLevel(int nLevel, double dGravity) {
  m_Settings.m_dGravity = dGravity;
  m_Settings.SetLevel(nLevel);
}

void PlayTest::SetStageSize(int w, int h) {
  m_Settings.m_nWidth = w;
  m_Settings.m_nHeight = h;
  const int cells[2] = {w, h}, views[2] = {640, 480};
  for (int i = 0; i < 2; ++i) {
    cScrollAxis& a = m_lpScene->m_Scroll[i];
    cScrollLayout l;
    l.nView = views[i];
    l.nMargin = 10;
    l.nStageStart = 320;
    // A border of 10 cells lies on each side, 10 * 32 = 320 dots. For 40 cells the stage ends at
    // 50 * 32 = 1600 and the outer edge is 60 * 32 = 1920. The block grid is not resized here.
    l.nStageEnd = (cells[i] + 10) * 32;
    l.nOuter = (cells[i] + 20) * 32;
    l.nCells = cells[i] + 20;
    a.SetLayout(l);
    a.SetLimits(0, 0, 0, 0);  // the stage's own range
    a.MoveTo(320);
  }
}

cChara& PlayTest::AddChara(cEdChara rec, int nId) {
  m_lpScene->CharaList().emplace_back();
  cChara& c = m_lpScene->CharaList().back();
  c.Setup(*m_lpScene, nId, rec, nullptr, 400, 400, 0);
  // As at the stage's set-up and a summon, a block character joins the scene's list.
  if (c.m_Def.m_cBlock) m_lpScene->Live().JoinBlockCharas(c);
  return c;
}

void PlayTest::ClearCharas() {
  cLiveObjects& live = m_lpScene->Live();
  for (auto it = live.CharaList().begin(); it != live.CharaList().end();) {
    live.LeaveFaction(&*it);
    // RemoveChara returns the next position, so the loop has no step of its own. The faction is
    // left first, while the character still exists.
    it = live.RemoveChara(it);
  }
}

cPlayer& PlayTest::AddHero(cEdChara rec) {
  rec.m_cControl = 0;
  m_lpScene->Player().emplace_back();
  m_lpScene->Player().back().Setup(*m_lpScene, 1, rec, 400, 400);
  return m_lpScene->Player().back();
}

cEdChara MakeChara() {
  cEdChara c;
  c.m_nHP = 100;
  c.m_nSP = 50;
  c.m_cFixedDirection = 0;
  c.m_sGraphic = 1;
  return c;
}

cEdCommand MakeCommand(int nKind, int nTime, bool bParallel, const char* lpName) {
  cEdCommand c;
  c.m_cKind = static_cast<int8_t>(nKind);
  c.m_sTime = static_cast<int16_t>(nTime);
  c.m_bParallel = bParallel ? 1 : 0;
  c.m_strText.Set(lpName);
  // The kind indexes the table unchecked, so it must be a valid character command.
  c.m_vParams.assign(CharaCommandKind[nKind].nParams, 0);
  if (CommandObject(CMD_NUMBERING_CHARA, nKind) == CMDOBJ_MOVE) NewShared(c.m_pMove);
  return c;
}

cEdFlow MakeFlow(int nTrigger, std::initializer_list<cEdCommand> commands) {
  cEdFlow f;
  f.m_cTrigger = static_cast<int8_t>(nTrigger);
  for (const auto& c : commands) f.m_vCommands.push_back(c);
  return f;
}

cEdKeyCond MakeKey(std::initializer_list<std::pair<int, int>> states, int nMin, int nMax, int nRule) {
  cEdKeyCond k;
  for (const auto& s : states) k.m_vKeys[s.first] = static_cast<char>(s.second);
  k.m_sPressMin = static_cast<int16_t>(nMin);
  k.m_sPressMax = static_cast<int16_t>(nMax);
  k.m_bNoUpperBound = nMax == 0 ? 1 : 0;
  k.m_cKeyRule = static_cast<int8_t>(nRule);
  return k;
}

void Feed(uint16_t wDirs, uint16_t wButtons) {
  cInput& in = Input.At(0);
  in.m_wDirs = wDirs;
  in.m_wButtons = wButtons;
  // The words must be set first, as the history takes this frame's input. Holding a key for three
  // frames takes three calls.
  in.PushHistory();
  in.UpdateRuns();
}

}  // namespace play_test
