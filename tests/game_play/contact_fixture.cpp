/*
 * Builds the stage and the measuring tools for contact tests. SetUp lays an empty grid on the
 * scene and then clears the call recorder, so calls made while setting up are not counted. Watched
 * gives a record flows that keep running once triggered, and Fired reads those until Forget ends
 * them. AddShot notes each id it puts into the scene, and Erased compares these notes with the
 * live list, so ids must differ between clearings.
 */
#include "tests/game_play/contact_fixture.h"

#include <algorithm>
#include <string>

#include "game/play/scene/stagescene.h"

namespace play_test {

namespace {
// The 40 x 30 stage with its margins.
enum { GRID_SHIFT = 6, MARGIN = 10, GRID_COLS = 60, GRID_ROWS = 50 };
}

// Rows lie 64 cells apart, more than the 60 columns in use: column 10 of row 10 is 10 + 640 = 650.
int GridIndex(int nCol, int nRow) { return nCol + (nRow << GRID_SHIFT); }

cCheckedVector<cEdCommand> ItemEffects(int nCommands, int nResult) {
  // The item numbering's kinds.
  enum { NO_EFFECT = 0, STAGE_CLEAR = 2, MESSAGE = 4, RUN_CODE = 21 };
  cCheckedVector<cEdCommand> list;
  list.resize(nCommands);
  for (int i = 0; i < nCommands; ++i) list[i].m_cKind = NO_EFFECT;
  if (nCommands > 0) {
    list[0].m_cKind = MESSAGE;
    list[0].m_strText.Set(("effects " + std::to_string(nCommands)).c_str());
  }
  // The ending command is appended and not counted in the text: ItemEffects(1, 2) holds two
  // commands while its message reads "effects 1".
  if (nResult != 0) {
    cEdCommand last;
    last.m_cKind = static_cast<int8_t>(nResult == 1 ? STAGE_CLEAR : RUN_CODE);
    if (nResult != 1) last.m_strText.Set("hp = hp - 999999");
    list.push_back(last);
  }
  return list;
}

std::vector<std::string> ContactTest::Shown() const {
  std::vector<std::string> v;
  for (const cMessageWindow& w : m_lpScene->Live().Messages())
    v.push_back(w.m_nKind == MSG_ITEM ? "show " + std::to_string(w.m_nItemKind) + " " + std::to_string(w.m_nItemNumber) +
                                            " " + std::to_string(w.m_nItemPose)
                                      : w.m_strText);
  return v;
}

void ContactTest::SetUp() {
  PlayTest::SetUp();
  m_lpScene->m_Scroll[0].SetShift(GRID_SHIFT);
  ClearCells();
  nullplatform::ResetRecorder();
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

// The shot is put into the list first and joins its side through the list's own element, since the
// local one dies on return. Right and bottom are inclusive: 8 dots from 410 end at 417.
cShot& ContactTest::AddShot(int nSide, double x, double y, int nId) {
  cShot s;
  s.m_nId = nId;
  s.m_nFaction = nSide;
  s.m_nWidth = s.m_nHeight = 8;
  s.m_dX = x;
  s.m_dY = y;
  s.m_dRight = x + 7;
  s.m_dBottom = y + 7;
  s.m_bPresent = s.m_bOnScreen = 1;
  m_lpScene->Live().Shots().push_back(s);
  cShot& added = m_lpScene->Live().Shots().back();
  m_lpScene->Live().JoinShotSide(added, nSide);
  m_vAddedShots.push_back(nId);
  return added;
}

std::vector<int> ContactTest::Erased() const {
  std::vector<int> gone;
  for (int nId : m_vAddedShots) {
    const auto& list = m_lpScene->Live().Shots();
    if (std::none_of(list.begin(), list.end(), [nId](const cShot& s) { return s.m_nId == nId; })) gone.push_back(nId);
  }
  return gone;
}

// Erasing goes through the scene one by one so that the side lists lose their entries as well.
void ContactTest::ClearShots() {
  ShotList& shots = m_lpScene->Live().Shots();
  while (!shots.empty()) m_lpScene->EraseShot(shots.begin());
  m_vAddedShots.clear();
}

}  // namespace play_test
