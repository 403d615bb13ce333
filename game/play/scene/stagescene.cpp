/*
 * Builds and takes down the stage scene and holds its small services: ground and overlap tests,
 * step settings, screen colour, scrolling, music and waits. Most of them pass the call on to the
 * grid, the settings, the program or a free function. The constructor publishes the scene through
 * the StageScene global, and the destructor withdraws it.
 */
#include "game/play/scene/stagescene.h"

#include "game/data/globals.h"
#include "game/play/contact/contact.h"
#include "game/play/flow/commands.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stageassets.h"
#include "game/seam/program.h"
#include "model/stage_settings.h"

cStageScene* StageScene = nullptr;

cStageScene::cStageScene(cEdStageSettings& settings, const cEdSystem& system, std::vector<int32_t>& commonVars,
                         cProgram& program)
    : m_lpProgram(&program),
      m_Settings(settings),
      m_System(system),
      m_vCommonVars(commonVars),
      m_vGroups(STAGE_GROUPS),
      m_vStageVars(STAGE_VARIABLES) {
  StoryData.m_nBgm = 0;
  // Score and lives stay in StoryData; the scene only points at them, so a write through either
  // pointer changes the running game's totals.
  m_lpScore = &StoryData.m_nScore;
  m_lpLives = &StoryData.m_nLife;
  StageScene = this;
}

// Rows 48 and 52 to 54 are left out, so the destructor does not name them for release. The list
// must fill STAGE_SURFACE_ROWS: a shorter one would be padded with 0 and name row 0.
const int kStageSurfaceRows[STAGE_SURFACE_ROWS] = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 49, 50, 51, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68};

cStageScene::~cStageScene() {
  if (m_bAssetsMade) ReleaseStageAssets(kStageSurfaceRows, STAGE_SURFACE_ROWS);
  // A scene made later may have taken the global over; then it must keep its value.
  if (StageScene == this) StageScene = nullptr;
}

bool cStageScene::IsGroundCell(int nCol, int nRow, const cCharaBase& chara) {
  return m_Grid.Contact(*this, nCol, nRow, chara.m_nFaction) != 0;
}

int cStageScene::OverlapsSolid(const cCharaBase& chara) {
  return IsPlaceBlocked(*this, const_cast<cCharaBase&>(chara)) != 0;
}

void cStageScene::SetScreenColour(const cEdCommand& command) {
  int anParams[8];
  for (int i = 0; i < 8; ++i) anParams[i] = CommandParam(command, i);
  ::SetScreenColour(m_ScreenColour, anParams);
}

int cStageScene::Steps() const { return m_Settings.m_nSteps; }
double cStageScene::DSteps() const { return m_Settings.m_dSteps; }
double cStageScene::GravityPerStep() const { return m_Settings.m_dGravityPerStep; }
double cStageScene::MaxSpeedPerStep() const { return m_Settings.m_dSpeedLimitPerStep; }

void cStageScene::SetAutoScroll(int nAxis, int bOn, int nSpeed) {
  if (nAxis < 0 || nAxis > 1) return;
  // The stored speed is per tenth of a second, which lasts 6 x G steps.
  const int nTenth = m_Settings.m_nSixSteps > 0 ? m_Settings.m_nSixSteps : 6;
  // With nTenth at 6, a speed of 10 moves 10 * 0.1 / 6, about 0.167 per step. The fallback of 6
  // also keeps the divisor from being zero.
  m_Scroll[nAxis].SetAutoScroll(bOn != 0, nSpeed * 0.1 / nTenth);
}

void cStageScene::RequestMusic(int nNumber, int bLoop) {
  // The Music call carries only the number, so the loop flag travels through StoryData.
  StoryData.m_bBgmLoop = bLoop;
  m_lpProgram->Music(MUSIC_STAGE, nNumber);
}

// Overwrites the wait record, so a wait still running is replaced. A message with a key wait gets
// 10 frames at nChain 0 and none at nChain 1.
void cStageScene::SetPause(int nKind, int bKeyWait, int nTime, int nChain) {
  m_Wait.nKind = nKind;
  m_Wait.bKeyWait = bKeyWait;
  m_Wait.nCount = nTime;
  // A conversation's first message waits a little before the key counts.
  m_Wait.nFramesLeft = bKeyWait && nKind == PAUSE_MESSAGE && nChain == 0 ? 10 : 0;
  m_Wait.nChain = nChain;
}
